#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

// The layout of a UI element. Sizes and positions are authored in reference pixels
// (1280x720) and scaled to the screen (CanvasScaler). The object's Transform world position IS the
// element's pivot in screen pixels (z is kept for depth), so moving or tweening the
// transform moves the element, and anchoredPosition is read back from the transform.
// The element's rectangle is laid out inside the parent element's rectangle, or inside
// the screen for an element with no RectTransform above it.
class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform)
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};  // reference pixels added to the anchors' span

  void Reflect(FieldVisitor& v) override;

  // Offset of the pivot from the anchors' reference point, in reference pixels.
  Vector2 anchoredPosition() const;
  void setAnchoredPosition(Vector2 p);
  // x and y as setAnchoredPosition, z as the local z.
  void setAnchoredPosition3D(const Vector3& p);

  // The element's rectangle on the screen. The transform's scale is not applied (scaling
  // is a visual effect: a button popped small still takes touches over its full size).
  Rect ScreenRect() const;
  // Width and height in screen pixels.
  Vector2 screenSize() const;

  void Awake() override;

 private:
  struct Layout {
    Vector2 anchorRef{0.0f};  // screen position of the anchors' reference point for the pivot
    Vector2 size{0.0f};
  };
  Layout ComputeLayout() const;
  const RectTransform* ParentRect() const;
  // The anchored position read from the scene, applied when the element wakes.
  Vector2 authoredPosition_{0.0f};
};

}  // namespace engine
