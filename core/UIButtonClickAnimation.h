#pragma once
#include <engine/Object.h>
#include <engine/ui/PointerHandler.h>

// A driving button that shrinks while pressed and springs back on release (the Halt and
// Horn buttons spring back larger).
class UIButtonClickAnimation : public engine::Component, public engine::PointerHandler {
  ENGINE_COMPONENT(UIButtonClickAnimation)
 public:
  engine::Vector3 mv_ButtonScale{1.0f}, mv_ButtonScaleHAlt{1.0f}, mv_ButtonScaleHorn{1.0f}, MainVal{1.0f};
  bool isButtonPressed = false;
  ENGINE_REFLECT(("mv_ButtonScale", mv_ButtonScale), ("mv_ButtonScaleHAlt", mv_ButtonScaleHAlt),
                 ("mv_ButtonScaleHorn", mv_ButtonScaleHorn), ("MainVal", MainVal), ("isButtonPressed", isButtonPressed))

  void Start() override;
  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;
};
