/*
 * Enables the canvas on its own object while the game state is Pause and disables it otherwise,
 * checked on each Update.
 */
#include "level/hud/KeyHints.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/ui/Canvas.h>

#include "core/GlobalVariables.h"

ENGINE_REGISTER_COMPONENT(KeyHints);

void KeyHints::Update() {
  if (auto* canvas = GetComponent<engine::Canvas>())
    canvas->setEnabled(GlobalVariables::mGameState == eGAME_STATE::Pause);
}
