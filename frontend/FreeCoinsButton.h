#pragma once
#include <engine/Component.h>
#include <engine/ui/PointerHandler.h>

// The free-coins popup's video button: a press asks the services for a rewarded video, which
// pays the coins (nothing happens without the services, or while the button is switched off).
class FreeCoinsButton : public engine::Component, public engine::PointerHandler {
  ENGINE_COMPONENT(FreeCoinsButton)
 public:
  void OnPointerUp(const engine::PointerEventData& event) override;
};
