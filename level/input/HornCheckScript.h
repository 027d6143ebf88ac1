#pragma once
#include <engine/Component.h>
#include <engine/ui/PointerHandler.h>

// The horn button: holds the cab's horn (TrainCab) while it is held.
class HornCheckScript : public engine::Component, public engine::PointerHandler {
  ENGINE_COMPONENT(HornCheckScript)
 public:
  bool isHornClick = false;

  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;
};
