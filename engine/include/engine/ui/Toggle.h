#pragma once
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A check box: a release over its element flips it. The graphic (the tick) shows while it is
// on; onValueChanged is told of every change, from a press or from setIsOn. While a finger
// holds it down, targetGraphic (the box) is drawn tinted by pressedColor. The element may be
// a whole row (box and label), so that a tap on the label ticks the box too.
class Toggle : public Selectable, public PointerHandler {
  ENGINE_COMPONENT(Toggle)
 public:
  Ref<Graphic> graphic;
  Ref<Graphic> targetGraphic;  // the box; the toggle's own graphic when unset
  Color pressedColor{0.72f, 0.72f, 0.72f, 1.0f};
  Event<bool> onValueChanged;
  void Reflect(FieldVisitor& v) override;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  bool isPressed() const { return pressed_; }

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 private:
  void UpdateVisual();
  Graphic* box();
  void SetPressed(bool pressed);
  bool isOn_ = false;
  bool pressed_ = false;
  Color releasedColor_;
};

}  // namespace engine
