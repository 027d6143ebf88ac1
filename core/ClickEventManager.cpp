/*
 * Routes a clicked name to the controller registered for the current scene. Slot turns the scene
 * value into a place in gControllers, which holds references, so a controller that is gone reads
 * as null and the click is dropped.
 */
#include "core/ClickEventManager.h"

#include <array>

#include <engine/Log.h>
#include <engine/Ref.h>

#include "core/ButtonClickHandler.h"
#include "core/GlobalVariables.h"
#include "core/RunState.h"

namespace {

// One controller per scene value: Menu, TrainSelection, LevelSelection, GamePlay.
std::array<engine::Ref<engine::Component>, 4> gControllers;

// Returns null for a scene value outside the table, which callers must check.
engine::Ref<engine::Component>* Slot(eCURRENT_SCENE scene) {
  const int i = static_cast<int>(scene);
  return i >= 0 && i < static_cast<int>(gControllers.size()) ? &gControllers[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

RAILRUN_RUN_STATE(Scene, gControllers);

void ClickEventManager::CheckGUIClick(const std::string& clickedGUI, engine::Object*) {
  // A release over no image arrives here as an empty name.
  if (clickedGUI.empty() || clickedGUI.find("MoreGames") != std::string::npos) return;
  const engine::Ref<engine::Component>* slot = Slot(GlobalVariables::mCurrentScene);
  engine::Component* controller = slot ? slot->get() : nullptr;
  if (auto* handler = dynamic_cast<ButtonClickHandler*>(controller)) handler->OnButtonClick(clickedGUI);
}

void ClickEventManager::CheckGUIClick(const std::string&) {}

void ClickEventManager::RegisterController(eCURRENT_SCENE scene, engine::Component& controller) {
  engine::Ref<engine::Component>* slot = Slot(scene);
  if (!slot) return;
  // Rejected here with a log entry, because the cast in CheckGUIClick would drop its clicks
  // silently.
  if (!dynamic_cast<ButtonClickHandler*>(&controller)) {
    engine::Log::Error(std::string(controller.typeName()) + " cannot take button clicks");
    return;
  }
  *slot = &controller;
}

void ClickEventManager::UnregisterController(eCURRENT_SCENE scene, const engine::Component& controller) {
  engine::Ref<engine::Component>* slot = Slot(scene);
  // A newer controller may already hold the slot, so only the caller's own entry is cleared.
  if (slot && slot->get() == &controller) slot->reset();
}
