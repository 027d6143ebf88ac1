/*
 * A check box: a press tints the box, and a release over it flips the state, shows or hides the
 * tick and tells the listeners. All tinting goes through SetPressed, which saves the colour on
 * press and restores it on release.
 */
#include "engine/ui/Toggle.h"

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle);

void Toggle::Reflect(FieldVisitor& v) {
  Field(v, "interactable", interactable);
  Field(v, "graphic", graphic);
  Field(v, "targetGraphic", targetGraphic);
  Field(v, "pressedColor", pressedColor);
  Field(v, "isOn", isOn_);
}

void Toggle::Awake() { UpdateVisual(); }

// A press cut short by the element going away leaves no darkened box behind.
void Toggle::OnDisable() { SetPressed(false); }

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  UpdateVisual();
  // Comes last, so listeners find the state and the tick up to date; setting the same state again
  // is silent.
  onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerDown(const PointerEventData&) { SetPressed(interactable); }

void Toggle::OnPointerUp(const PointerEventData& event) {
  // Kept before SetPressed clears the flag. A release without a press that began here changes
  // nothing.
  const bool wasPressed = pressed_;
  SetPressed(false);
  if (!interactable || !wasPressed) return;
  const Graphic* own = gameObject().GetComponent<Graphic>();
  // A finger that slid off before lifting does not tick the box.
  if (own && !own->HitTest(event.position)) return;
  setIsOn(!isOn_);
}

void Toggle::UpdateVisual() {
  if (Graphic* tick = graphic.get()) tick->setEnabled(isOn_);
}

// Without a target graphic the toggle's own graphic is tinted.
Graphic* Toggle::box() { return targetGraphic ? targetGraphic.get() : gameObject().GetComponent<Graphic>(); }

void Toggle::SetPressed(bool pressed) {
  // A repeated press must stop here, or the tinted colour would be saved as the released one.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  Graphic* shown = box();
  if (!shown) return;
  if (pressed) {
    releasedColor_ = shown->color;
    shown->color = releasedColor_ * pressedColor;
  } else {
    shown->color = releasedColor_;
  }
}

}  // namespace engine
