#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

// The layout of a UI element. Sizes and positions are authored in reference pixels
// (1280x720) and scaled to the screen (CanvasScaler). The object's Transform world
// position IS the element's pivot in screen pixels (z is kept for depth), so moving or
// tweening the transform moves the element, and anchoredPosition is read back from the
// transform. The rectangle is laid out inside the parent object's RectTransform, or inside
// the screen when the parent has none or is a root canvas. Parents of UI elements are expected to keep
// scale 1 and no rotation while their children are laid out.
// An element loaded from a scene is placed at its authored anchored position as it loads
// (before anything wakes); one made in code stays where its transform is.
class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform)
 public:
  void Reflect(FieldVisitor& v) override;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  // Reference pixels added to the anchors' span (the size when both anchors meet).
  Vector2 sizeDelta() const { return sizeDelta_; }
  // The usual set-ups: a corner or the middle of an edge or of the parent (anchors and pivot
  // there), or Stretch (anchors on the parent's corners, pivot in the middle, so sizeDelta
  // grows or insets it). Like the setters below, it keeps the pivot where it is on screen.
  enum class Anchor { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight, Stretch };
  void SetAnchor(Anchor anchor);
  // These keep the pivot where it is on screen.
  void setAnchorMin(Vector2 a);
  void setAnchorMax(Vector2 a);
  void setPivot(Vector2 p);
  void setSizeDelta(Vector2 s);

  // Offset of the pivot from the anchors' reference point, in reference pixels.
  Vector2 anchoredPosition() const;
  void setAnchoredPosition(Vector2 p);
  // x and y as setAnchoredPosition, z as the local z.
  void setAnchoredPosition3D(const Vector3& p);

  // The element's rectangle on the screen in pixels. The transform's scale is not applied
  // (scaling is a visual effect: a button popped small still takes touches at full size).
  Rect ScreenRect() const;
  // The same size in reference pixels (what the layout gives the element).
  Vector2 rectSize() const;

  void Awake() override;
  void OnDestroy() override;

  // The layout arithmetic and what the engine's UI code asks of it; defined in the engine's sources.
  struct Layout;

 private:
  // The size for the current screen, kept until the layout, the screen or the parent changes.
  Vector2 CachedSize() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 placedScreen_{0.0f};  // the screen size the element was last placed for

  mutable Vector2 size_{0.0f};
  mutable uint64_t sizeEpoch_ = UINT64_MAX;
  mutable const Transform* sizeParent_ = nullptr;
  mutable int sizeWidth_ = 0;
  mutable int sizeHeight_ = 0;
};

}  // namespace engine
