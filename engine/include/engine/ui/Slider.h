#pragma once
#include "engine/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value picked by dragging along a bar. Horizontal sliders map the touch's x within the
// slider's rectangle to [minValue, maxValue], vertical ones its y. The fill child is
// stretched from the start to the value and the handle child placed at it.
class Slider : public Selectable, public PointerHandler {
  ENGINE_COMPONENT(Slider)
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  void Reflect(FieldVisitor& v) override;

  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); the fill and handle follow.
  void setValue(float v);
  // The value as a fraction of the range, 0..1.
  float normalizedValue() const;
  void setNormalizedValue(float t);

  void Awake() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

 private:
  void SetFromPointer(Vector2 position);
  void UpdateVisuals();
  float value_ = 0.0f;
};

}  // namespace engine
