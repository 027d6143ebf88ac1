#pragma once
#include <engine/Object.h>
#include <engine/ui/Button.h>
#include <engine/ui/PointerHandler.h>

// One star of the rate popup: a release on its button selects the stars up to this one.
class OnClickRate : public engine::Component, public engine::PointerHandler {
  ENGINE_COMPONENT(OnClickRate)
 public:
  engine::Ref<engine::Button> button;

  OnClickRate() = default;

  void Start() override;
  void OnPointerUp(const engine::PointerEventData& event) override;
};
