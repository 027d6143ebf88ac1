/*
 * Passes a release on a star to the rate popup, which reads the star's position from the object's
 * name.
 */
#include "services/promotion/OnClickRate.h"

#include <engine/ComponentRegistry.h>

#include "services/promotion/RatePopUp_Quillon.h"

ENGINE_REGISTER_COMPONENT(OnClickRate);

void OnClickRate::Start() { button = GetComponent<engine::Button>(); }

void OnClickRate::OnPointerUp(const engine::PointerEventData&) {
  // A star without a button still counts.
  if (const engine::Button* own = button.get(); own && !own->interactable) return;
  if (RatePopUp_Quillon* popup = RatePopUp_Quillon::Instance.get()) popup->StarClicked(gameObject());
}
