#include "engine/ui/RectTransform.h"

#include <utility>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {
namespace {
uint64_t gLayoutEpoch = 1;
}

ENGINE_REGISTER_COMPONENT(RectTransform);

void RectTransform::Reflect(FieldVisitor& v) {
  Field(v, "anchorMin", anchorMin_);
  Field(v, "anchorMax", anchorMax_);
  Field(v, "pivot", pivot_);
  Field(v, "sizeDelta", sizeDelta_);
  InvalidateLayout();
  // Read from the transform and written back: a loaded value places the element at once
  // (scene documents list parents before children), other visitors leave it where it is.
  Vector2 anchored = anchoredPosition();
  Field(v, "anchoredPosition", anchored);
  if (IsRootCanvas()) CoverScreen();
  else setAnchoredPosition(anchored);
}

bool RectTransform::IsRootCanvas() const {
  const Transform* parent = transform().parent();
  return GetComponent<Canvas>() && !(parent && parent->gameObject().GetComponent<RectTransform>());
}

// Children were laid out against the screen already, so they stay where they are.
void RectTransform::CoverScreen() {
  anchorMin_ = Vector2(0.0f, 0.0f);
  anchorMax_ = Vector2(1.0f, 1.0f);
  sizeDelta_ = Vector2(0.0f, 0.0f);
  InvalidateLayout();
  std::vector<std::pair<Transform*, Vector3>> children;
  for (Transform* child : transform().children()) children.emplace_back(child, child->position());
  setAnchoredPosition(Vector2(0.0f, 0.0f));
  for (auto& [child, position] : children) child->setPosition(position);
}

uint64_t RectTransform::LayoutEpoch() { return gLayoutEpoch; }
void RectTransform::InvalidateLayout() { ++gLayoutEpoch; }

RectTransform::ScreenParams RectTransform::CurrentScreen() {
  const int w = Screen::width();
  const int h = Screen::height();
  return {static_cast<float>(w), static_cast<float>(h), CanvasScaler::ScaleFactor(w, h)};
}

void RectTransform::Awake() { InvalidateLayout(); }

void RectTransform::OnDestroy() { InvalidateLayout(); }

const RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

RectTransform::Layout RectTransform::ComputeLayout(const ScreenParams& screen) const {
  Rect parent{0.0f, 0.0f, screen.width, screen.height};
  if (const RectTransform* p = ParentRect(); p && !p->IsRootCanvas()) parent = p->RectFor(screen);
  const Vector2 origin(parent.x, parent.y);
  const Vector2 span(parent.width, parent.height);
  const Vector2 lo = origin + anchorMin_ * span;
  const Vector2 hi = origin + anchorMax_ * span;
  Layout layout;
  layout.size = (hi - lo) + sizeDelta_ * screen.scale;
  layout.anchorRef = lo + (hi - lo) * pivot_;
  return layout;
}

Rect RectTransform::RectFor(const ScreenParams& screen) const {
  const Vector3 p = transform().position();
  const Vector2 size = ComputeLayout(screen).size;
  return {p.x - pivot_.x * size.x, p.y - pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::CachedSize() const {
  const int width = Screen::width();
  const int height = Screen::height();
  const Transform* parent = transform().parent();
  if (sizeEpoch_ != gLayoutEpoch || sizeParent_ != parent || sizeWidth_ != width || sizeHeight_ != height) {
    size_ = ComputeLayout(CurrentScreen()).size;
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

Vector2 RectTransform::rectSize() const { return CachedSize() / CurrentScreen().scale; }

Vector2 RectTransform::anchoredPosition() const { return AnchoredPositionFor(CurrentScreen()); }

void RectTransform::setAnchoredPosition(Vector2 a) { PlaceFor(a, CurrentScreen()); }

Vector2 RectTransform::AnchoredPositionFor(const ScreenParams& screen) const {
  const Vector3 p = transform().position();
  return (Vector2(p.x, p.y) - ComputeLayout(screen).anchorRef) / screen.scale;
}

void RectTransform::PlaceFor(Vector2 anchored, const ScreenParams& screen) {
  const Vector2 xy = ComputeLayout(screen).anchorRef + anchored * screen.scale;
  const Vector3 p = transform().position();
  transform().setPosition(Vector3(xy.x, xy.y, p.z));
  placedScreen_ = Vector2(screen.width, screen.height);
}

void RectTransform::setAnchoredPosition3D(const Vector3& a) {
  setAnchoredPosition(Vector2(a.x, a.y));
  Vector3 local = transform().localPosition();
  local.z = a.z;
  transform().setLocalPosition(local);
}

// Changing the layout keeps the pivot where it is, so the anchored position follows.
void RectTransform::setAnchorMin(Vector2 a) {
  anchorMin_ = a;
  InvalidateLayout();
}
void RectTransform::setAnchorMax(Vector2 a) {
  anchorMax_ = a;
  InvalidateLayout();
}
void RectTransform::setPivot(Vector2 p) {
  pivot_ = p;
  InvalidateLayout();
}
void RectTransform::setSizeDelta(Vector2 s) {
  sizeDelta_ = s;
  InvalidateLayout();
}

}  // namespace engine
