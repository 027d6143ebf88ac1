#pragma once
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A check box: a release over its element flips it. The graphic (the tick) shows while it is
// on; onValueChanged is told of every change, from a press or from setIsOn.
class Toggle : public Selectable, public PointerHandler {
  ENGINE_COMPONENT(Toggle)
 public:
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;
  void Reflect(FieldVisitor& v) override;

  Toggle() = default;
  Toggle(const Toggle& other) : Selectable(other), graphic(other.graphic), isOn_(other.isOn_) {}

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);

  void Awake() override;
  void OnPointerUp(const PointerEventData& event) override;

 private:
  void UpdateVisual();
  bool isOn_ = false;
};

}  // namespace engine
