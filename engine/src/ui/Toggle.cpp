#include "engine/ui/Toggle.h"

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle);

void Toggle::Reflect(FieldVisitor& v) {
  Field(v, "interactable", interactable);
  Field(v, "graphic", graphic);
  Field(v, "isOn", isOn_);
}

void Toggle::Awake() { UpdateVisual(); }

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  UpdateVisual();
  onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerUp(const PointerEventData& event) {
  if (!interactable) return;
  const Graphic* own = gameObject().GetComponent<Graphic>();
  // A finger that slid off before lifting does not tick the box.
  if (own && !own->HitTest(event.position)) return;
  setIsOn(!isOn_);
}

void Toggle::UpdateVisual() {
  if (Graphic* tick = graphic.get()) tick->setEnabled(isOn_);
}

}  // namespace engine
