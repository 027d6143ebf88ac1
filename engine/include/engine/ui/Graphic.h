#pragma once
#include <cstdint>
#include <vector>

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

  // Whether a screen point falls in the element's rectangle; never while a canvas above
  // it is disabled (a hidden canvas takes no touches).
  bool HitTest(Vector2 screenPoint) const;
  // The rectangle of the object's RectTransform (the whole screen when it has none).
  Rect ScreenRect() const;
  // The nearest canvas at or above the object, or null.
  Canvas* canvas() const;
  // Active, enabled and not under a disabled canvas.
  bool IsShown() const;

  void setAlpha(float a) { color.a = a; }

  // A subclass that overrides Awake calls Graphic::Awake (it joins the graphics that take presses).
  void Awake() override;

 private:
  // Rectangle and canvas, kept until the transform (or a parent) changes, the layout
  // epoch changes (layout values, canvases and RectTransforms coming or going) or the screen.
  void Refresh() const;
  mutable Rect rect_;
  mutable Ref<Canvas> canvas_;
  mutable uint64_t cacheVersion_ = UINT64_MAX;
  mutable uint64_t cacheEpoch_ = UINT64_MAX;
  mutable int cacheWidth_ = 0;
  mutable int cacheHeight_ = 0;
};

}  // namespace engine
