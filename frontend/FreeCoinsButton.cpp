#include "frontend/FreeCoinsButton.h"

#include <engine/ComponentRegistry.h>
#include <engine/ui/Button.h>

#include "services/PluginManager.h"

ENGINE_REGISTER_COMPONENT(FreeCoinsButton);

void FreeCoinsButton::OnPointerUp(const engine::PointerEventData&) {
  if (const auto* button = GetComponent<engine::Button>(); button && !button->interactable) return;
  if (PluginManager* services = PluginManager::Instance.get()) services->ShowRewardedVideoAd();
}
