#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class RectTransform;

// A list that scrolls: a finger pressed inside the object's rectangle and dragged moves
// content with it, held so that the content's rows (its active children) always cover the
// rectangle from its top (and left) edge: no scrolling past either end. The rows follow the
// finger once it has moved a few pixels. Put a RectMask beside it to clip the rows to the
// rectangle.
class ScrollRect : public Component {
  ENGINE_COMPONENT(ScrollRect)
 public:
  Ref<RectTransform> content;
  bool vertical = true;
  bool horizontal = false;
  void Reflect(FieldVisitor& v) override;

  // Moves the content by a screen-pixel offset, then holds it within its ends.
  void ScrollBy(Vector2 screenPixels);
  void Update() override;
  void OnDisable() override;

 private:
  // The screen rectangle the content's active children cover.
  bool RowsBounds(float& x0, float& y0, float& x1, float& y1) const;
  bool held_ = false;
  bool dragged_ = false;
  Vector2 last_{0.0f};
  Vector2 start_{0.0f};
};

}  // namespace engine
