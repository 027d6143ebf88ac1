/*
 * Keeps the list of woken graphics and tells where each one lies on the screen, which canvas holds
 * it and whether a point hits it. Rectangle and canvas are cached: the queries go through Refresh,
 * which recomputes both once the transform version, the layout epoch or the screen size differs.
 */
#include "engine/ui/Graphic.h"

#include "engine/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "ui/LiveGraphics.h"
#include "ui/RectLayout.h"

namespace engine {

std::vector<Ref<Graphic>>& LiveGraphics() {
  static std::vector<Ref<Graphic>> live;
  return live;
}

void Graphic::Awake() {
  auto& live = LiveGraphics();
  // References to destroyed graphics are dropped only here, so readers of the list must test each
  // entry.
  std::erase_if(live, [](const Ref<Graphic>& g) { return !g; });
  live.emplace_back(this);
}

void Graphic::Refresh() const {
  const int width = Screen::width();
  const int height = Screen::height();
  const uint64_t version = transform().version();
  const uint64_t epoch = RectTransform::Layout::Epoch();
  if (cacheVersion_ == version && cacheEpoch_ == epoch && cacheWidth_ == width && cacheHeight_ == height) return;
  const RectTransform* rt = GetComponent<RectTransform>();
  rect_ = rt ? rt->ScreenRect() : Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  canvas_ = GetComponentInParent<Canvas>();
  cacheVersion_ = version;
  cacheEpoch_ = epoch;
  cacheWidth_ = width;
  cacheHeight_ = height;
}

Rect Graphic::ScreenRect() const {
  Refresh();
  return rect_;
}

Canvas* Graphic::canvas() const {
  Refresh();
  return canvas_.get();
}

// Leaves the graphic's own enabled and active state out; callers test those themselves, as IsShown
// does.
bool Graphic::HitTest(Vector2 screenPoint) const {
  Refresh();
  if (!rect_.Contains(screenPoint)) return false;
  // A part clipped away by a mask takes no presses.
  if (const auto clip = RectMask::ClipOf(transform()); clip && !clip->Contains(screenPoint)) return false;
  const Canvas* c = canvas_.get();
  return !c || c->enabled();
}

bool Graphic::IsShown() const {
  if (!enabled() || !gameObject().activeInHierarchy()) return false;
  const Canvas* c = canvas();
  return !c || c->enabled();
}

}  // namespace engine
