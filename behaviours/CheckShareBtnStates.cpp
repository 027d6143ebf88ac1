/*
 * Writes the button's interactable flag on enable and on disable, and does nothing when btnui
 * refers to no button.
 */
#include "behaviours/CheckShareBtnStates.h"

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(CheckShareBtnStates);

void CheckShareBtnStates::OnEnable() {
  if (engine::Button* button = btnui.get()) button->interactable = true;
}

void CheckShareBtnStates::OnDisable() {
  if (engine::Button* button = btnui.get()) button->interactable = false;
}
