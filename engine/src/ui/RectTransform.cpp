/*
 * Turns anchors, pivot and size delta into screen rectangles, and anchored positions into
 * transform positions and back. The transform's position is the pivot on the screen and the one
 * stored truth about place; the anchored position is computed from it on demand. Sizes come from
 * Layout::Compute, which climbs through the parents, and are cached until the shared layout epoch,
 * the parent or the screen size changes. Code that changes a layout value must therefore call
 * Layout::Invalidate.
 */
#include "engine/ui/RectTransform.h"

#include <utility>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/RectLayout.h"

namespace engine {
namespace {
// Starts at 1 and only counts up; caches hold the value they were filled at and compare for
// equality.
uint64_t gLayoutEpoch = 1;

// Looks one level up only: under a parent without a RectTransform, an element is laid out against
// the screen.
const RectTransform* ParentRect(const RectTransform& rt) {
  const Transform* parent = rt.transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(RectTransform);

using Layout = RectTransform::Layout;

void RectTransform::Reflect(FieldVisitor& v) {
  Field(v, "anchorMin", anchorMin_);
  Field(v, "anchorMax", anchorMax_);
  Field(v, "pivot", pivot_);
  Field(v, "sizeDelta", sizeDelta_);
  if (v.writes()) Layout::Invalidate();
  // Read from the transform and written back: a loaded value places the element at once
  // (scene documents list parents before children), other visitors leave it where it is.
  // A copy not yet on an object takes its place with its object's transform.
  Vector2 anchored = hasObject() ? anchoredPosition() : Vector2(0.0f);
  Field(v, "anchoredPosition", anchored);
  if (!v.writes() || !hasObject()) return;
  if (Layout::IsRootCanvas(*this)) Layout::CoverScreen(*this);
  else setAnchoredPosition(anchored);
}

bool Layout::IsRootCanvas(const RectTransform& rt) {
  const Transform* parent = rt.transform().parent();
  return rt.GetComponent<Canvas>() && !(parent && parent->gameObject().GetComponent<RectTransform>());
}

// Children were laid out against the screen already, so they stay where they are.
void Layout::CoverScreen(RectTransform& rt) {
  // Anchors in opposite corners with no size delta make the size exactly that of the screen.
  rt.anchorMin_ = Vector2(0.0f, 0.0f);
  rt.anchorMax_ = Vector2(1.0f, 1.0f);
  rt.sizeDelta_ = Vector2(0.0f, 0.0f);
  Invalidate();
  std::vector<std::pair<Transform*, Vector3>> children;
  for (Transform* child : rt.transform().children()) children.emplace_back(child, child->position());
  // Moving the canvas carries its children along, hence the world positions noted before and
  // restored after.
  rt.setAnchoredPosition(Vector2(0.0f, 0.0f));
  for (auto& [child, position] : children) child->setPosition(position);
}

uint64_t Layout::Epoch() { return gLayoutEpoch; }
void Layout::Invalidate() { ++gLayoutEpoch; }

Layout::Screen Layout::ScreenOf(int width, int height) {
  return {static_cast<float>(width), static_cast<float>(height), CanvasScaler::ScaleFactor(width, height)};
}
Layout::Screen Layout::CurrentScreen() { return ScreenOf(engine::Screen::width(), engine::Screen::height()); }

void RectTransform::Awake() { Layout::Invalidate(); }

void RectTransform::OnDestroy() { Layout::Invalidate(); }

Layout::Placement Layout::Compute(const RectTransform& rt, const Screen& screen) {
  Rect parent{0.0f, 0.0f, screen.width, screen.height};
  // A root canvas counts as the whole screen wherever it stands at the moment. Any other parent is
  // measured at its current position, so it must be placed before its children are.
  if (const RectTransform* p = ParentRect(rt); p && !IsRootCanvas(*p)) parent = RectFor(*p, screen);
  const Vector2 origin(parent.x, parent.y);
  const Vector2 span(parent.width, parent.height);
  const Vector2 lo = origin + rt.anchorMin_ * span;
  const Vector2 hi = origin + rt.anchorMax_ * span;
  Placement placement;
  // Size delta is in UI units, the anchors' span in pixels. On a screen 1000 wide with anchors
  // 0.25 and 0.75, pivot 0.5, delta -20 and scale 2, the size is 500 - 40 = 460 and the reference
  // point 250 + 500 * 0.5 = 500.
  placement.size = (hi - lo) + rt.sizeDelta_ * screen.scale;
  placement.anchorRef = lo + (hi - lo) * rt.pivot_;
  return placement;
}

Rect Layout::RectFor(const RectTransform& rt, const Screen& screen) {
  const Vector3 p = rt.transform().position();
  const Vector2 size = Compute(rt, screen).size;
  return {p.x - rt.pivot_.x * size.x, p.y - rt.pivot_.y * size.y, size.x, size.y};
}

// Position is no part of the key: the parent's origin cancels out of the size, so moving elements
// keeps the cache valid.
Vector2 RectTransform::CachedSize() const {
  const int width = Screen::width();
  const int height = Screen::height();
  const Transform* parent = transform().parent();
  if (sizeEpoch_ != gLayoutEpoch || sizeParent_ != parent || sizeWidth_ != width || sizeHeight_ != height) {
    size_ = Layout::Compute(*this, Layout::ScreenOf(width, height)).size;
    sizeEpoch_ = gLayoutEpoch;
    sizeParent_ = parent;
    sizeWidth_ = width;
    sizeHeight_ = height;
  }
  return size_;
}

Rect RectTransform::ScreenRect() const {
  const Vector3 p = transform().position();
  const Vector2 size = CachedSize();
  return {p.x - pivot_.x * size.x, p.y - pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::rectSize() const { return CachedSize() / Layout::CurrentScreen().scale; }

Vector2 RectTransform::anchoredPosition() const { return Layout::AnchoredPositionFor(*this, Layout::CurrentScreen()); }

void RectTransform::setAnchoredPosition(Vector2 a) { Layout::PlaceFor(*this, a, Layout::CurrentScreen()); }

// The inverse of PlaceFor, provided both are given the same screen.
Vector2 Layout::AnchoredPositionFor(const RectTransform& rt, const Screen& screen) {
  const Vector3 p = rt.transform().position();
  return (Vector2(p.x, p.y) - Compute(rt, screen).anchorRef) / screen.scale;
}

void Layout::PlaceFor(RectTransform& rt, Vector2 anchored, const Screen& screen) {
  const Vector2 xy = Compute(rt, screen).anchorRef + anchored * screen.scale;
  const Vector3 p = rt.transform().position();
  rt.transform().setPosition(Vector3(xy.x, xy.y, p.z));
  // Remembered so that Relayout can later work out the anchored position against the same screen.
  rt.placedScreen_ = Vector2(screen.width, screen.height);
}

void Layout::Relayout(const std::vector<RectTransform*>& all, const Screen& from, const Screen& to) {
  // Read every anchored position for the screen it was placed for, then place parents
  // before their children for the new screen.
  std::vector<Vector2> anchored;
  anchored.reserve(all.size());
  for (const RectTransform* rt : all) {
    const Vector2 placed = rt->placedScreen_;
    const Screen was = placed.x > 0.0f ? ScreenOf(static_cast<int>(placed.x), static_cast<int>(placed.y)) : from;
    anchored.push_back(AnchoredPositionFor(*rt, was));
  }
  // Relies on the order of the list: each child's reference point is computed from the parent's
  // new position.
  for (size_t i = 0; i < all.size(); ++i) PlaceFor(*all[i], anchored[i], to);
  Invalidate();
}

void RectTransform::setAnchoredPosition3D(const Vector3& a) {
  setAnchoredPosition(Vector2(a.x, a.y));
  // Read after the call above, since writing back an earlier copy would undo the new x and y.
  Vector3 local = transform().localPosition();
  local.z = a.z;
  transform().setLocalPosition(local);
}

void RectTransform::SetAnchor(Anchor anchor) {
  if (anchor == Anchor::Stretch) {
    anchorMin_ = Vector2(0.0f);
    anchorMax_ = Vector2(1.0f);
    pivot_ = Vector2(0.5f);
  } else {
    const int i = static_cast<int>(anchor);
    // The enum value counts through a grid three wide: value 5 gives x = 2 * 0.5 = 1 and y = 1 *
    // 0.5 = 0.5.
    anchorMin_ = anchorMax_ = pivot_ = Vector2(static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f);
  }
  Layout::Invalidate();
}

// Changing the layout keeps the pivot where it is, so the anchored position follows.
void RectTransform::setAnchorMin(Vector2 a) {
  anchorMin_ = a;
  Layout::Invalidate();
}
void RectTransform::setAnchorMax(Vector2 a) {
  anchorMax_ = a;
  Layout::Invalidate();
}
void RectTransform::setPivot(Vector2 p) {
  pivot_ = p;
  Layout::Invalidate();
}
void RectTransform::setSizeDelta(Vector2 s) {
  sizeDelta_ = s;
  Layout::Invalidate();
}

}  // namespace engine
