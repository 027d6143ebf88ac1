#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect);

namespace {
// Finger travel, in screen pixels, after which a press is a scroll.
constexpr float kDragSlop = 8.0f;

bool ShownAt(const Object& obj, Vector2 point) {
  const Graphic* g = obj.GetComponent<Graphic>();
  const RectTransform* rect = obj.GetComponent<RectTransform>();
  if (!rect || !obj.activeInHierarchy()) return false;
  return g ? g->IsShown() && g->HitTest(point) : rect->ScreenRect().Contains(point);
}
}  // namespace

void ScrollRect::Reflect(FieldVisitor& v) {
  Field(v, "content", content);
  Field(v, "vertical", vertical);
  Field(v, "horizontal", horizontal);
}

void ScrollRect::OnDisable() {
  held_ = false;
  dragged_ = false;
}

void ScrollRect::Update() {
  if (Input::screenPressedThisFrame() && ShownAt(gameObject(), Input::pressPosition())) {
    held_ = true;
    dragged_ = false;
    start_ = last_ = Input::pressPosition();
  }
  if (!held_) return;
  if (!Input::screenHeld()) {
    held_ = false;
    return;
  }
  const Vector2 at = Input::pointerPosition();
  if (!dragged_ && glm::length(at - start_) > kDragSlop) dragged_ = true;
  if (dragged_) ScrollBy(at - last_);
  last_ = at;
}

bool ScrollRect::RowsBounds(float& x0, float& y0, float& x1, float& y1) const {
  const RectTransform* rows = content.get();
  if (!rows) return false;
  bool any = false;
  const Transform& parent = rows->transform();
  for (int i = 0; i < parent.childCount(); ++i) {
    const Object& row = parent.GetChild(i)->gameObject();
    const RectTransform* rect = row.activeSelf() ? row.GetComponent<RectTransform>() : nullptr;
    if (!rect) continue;
    const Rect r = rect->ScreenRect();
    x0 = any ? std::min(x0, r.x) : r.x;
    y0 = any ? std::min(y0, r.y) : r.y;
    x1 = any ? std::max(x1, r.xMax()) : r.xMax();
    y1 = any ? std::max(y1, r.yMax()) : r.yMax();
    any = true;
  }
  return any;
}

void ScrollRect::ScrollBy(Vector2 screenPixels) {
  RectTransform* rows = content.get();
  const RectTransform* view = GetComponent<RectTransform>();
  if (!rows || !view) return;
  const float scale = std::max(CanvasScaler::ScaleFactor(), 1e-6f);
  Vector2 shift(horizontal ? screenPixels.x : 0.0f, vertical ? screenPixels.y : 0.0f);
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (RowsBounds(x0, y0, x1, y1)) {
    const Rect v = view->ScreenRect();
    // The rows cover the view from its top (left) edge and do not leave it short at the far
    // end; rows shorter than the view stay at its top (left).
    // pinned: the shift that puts the rows' start at the view's start; last: the one that puts
    // their end at the view's end.
    const auto hold = [](float want, float pinned, float last, bool fits) {
      return fits ? pinned : std::clamp(want, std::min(pinned, last), std::max(pinned, last));
    };
    if (vertical) shift.y = hold(shift.y, v.yMax() - y1, v.y - y0, y1 - y0 <= v.height);
    if (horizontal) shift.x = hold(shift.x, v.x - x0, v.xMax() - x1, x1 - x0 <= v.width);
  }
  if (shift == Vector2(0.0f)) return;
  rows->setAnchoredPosition(rows->anchoredPosition() + shift / scale);
}

}  // namespace engine
