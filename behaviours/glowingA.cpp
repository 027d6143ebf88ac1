/*
 * Update adds up frame time and flips colorTag between 0 and 1 at each expiry.
 */
#include "behaviours/glowingA.h"

#include <engine/ComponentRegistry.h>
#include <engine/Time.h>
#include <engine/ui/Image.h>

ENGINE_REGISTER_COMPONENT(glowingA);

void glowingA::Update() {
  f_timer += engine::Time::deltaTime();
  if (f_timer < f_Targettimer) return;
  if (++colorTag > 1) colorTag = 0;
  if (auto* image = GetComponent<engine::Image>()) image->color = colorTag == 1 ? _color2 : _color1;
  // Restarting from zero drops any overshoot, so intervals end on whole frames.
  f_timer = 0.0f;
}
