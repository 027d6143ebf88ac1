#pragma once
#include <engine/Component.h>
#include <engine/ui/PointerHandler.h>

// The track-switch slider springs back to the middle when let go.
class TrainDirectionChangeController : public engine::Component, public engine::PointerHandler {
  ENGINE_COMPONENT(TrainDirectionChangeController)
 public:
  void OnPointerUp(const engine::PointerEventData& event) override;
};
