#include "frontend/FreeCoinsButton.h"

#include <engine/ComponentRegistry.h>
#include <engine/ui/Button.h>

#include "frontend/BtnAct_AdsRelated.h"

ENGINE_REGISTER_COMPONENT(FreeCoinsButton);

void FreeCoinsButton::OnPointerUp(const engine::PointerEventData&) {
  if (const auto* button = GetComponent<engine::Button>(); button && !button->interactable) return;
  // The video pays through the advert buttons' free-coins reward.
  if (auto* ads = GetComponent<BtnAct_AdsRelated>()) ads->Call_FreeCashVideo();
}
