#pragma once
#include <engine/Component.h>
#include <engine/ui/PointerHandler.h>

// The horn button: sounds while held, and earns the horn zone's points once.
class HornCheckScript : public engine::Component, public engine::PointerHandler {
  ENGINE_COMPONENT(HornCheckScript)
 public:
  bool isHornClick = false;

  void Update() override;
  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;
};
