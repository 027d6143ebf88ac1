#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class RectTransform;

// A drawn UI element (an Image or a Text): colour with alpha and its screen rectangle.
class Graphic : public Component {
 public:
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;  // takes pointer presses (see UISystem)

  Graphic() = default;
  Graphic(const Graphic& other) : Component(other), color(other.color), raycastTarget(other.raycastTarget) {}

  // The element's rectangle on the screen; empty (nothing contains a point) while the
  // graphic is not shown because a canvas above it is disabled.
  Rect HitRect() const;
  // The rectangle of the object's RectTransform (the whole screen when it has none).
  Rect ScreenRect() const;
  // The nearest canvas at or above the object, or null.
  Canvas* canvas() const;
  // Active, enabled and not under a disabled canvas.
  bool IsShown() const;

  void setAlpha(float a) { color.a = a; }

 private:
  mutable Ref<Canvas> canvas_;
  mutable uint64_t canvasVersion_ = UINT64_MAX;  // transform version the cached canvas belongs to
};

}  // namespace engine
