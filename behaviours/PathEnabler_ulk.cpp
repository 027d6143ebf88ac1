/*
 * Switches the listed objects when something named exactly "Engine" enters the trigger, skipping
 * empty references.
 */
#include "behaviours/PathEnabler_ulk.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/physics/Collider.h>

ENGINE_REGISTER_COMPONENT(PathEnabler_ulk);

void PathEnabler_ulk::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().name() != "Engine") return;
  for (auto& path : EnablePaths)
    if (engine::Object* obj = path.get()) obj->SetActive(true);
  // Done second, so an object in both lists ends up off.
  for (auto& path : DisablePaths)
    if (engine::Object* obj = path.get()) obj->SetActive(false);
}
