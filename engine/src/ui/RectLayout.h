#pragma once
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The layout arithmetic behind RectTransform, and what the engine's UI code asks of it.
// Caches of screen rectangles compare the layout epoch, which changes whenever a layout
// value, a canvas or a RectTransform comes, goes or changes.
struct RectTransform::Layout {
  // Screen size and UI scale that a layout is computed for.
  struct Screen {
    float width;
    float height;
    float scale;
  };
  static Screen ScreenOf(int width, int height);
  static Screen CurrentScreen();

  static uint64_t Epoch();
  static void Invalidate();

  // A root canvas (a Canvas with no RectTransform above) covers the screen: its children
  // are laid out against the screen, and it centres itself when it wakes or loads.
  static bool IsRootCanvas(const RectTransform& rt);
  static void CoverScreen(RectTransform& rt);

  // Where the anchors put the pivot, and the element's size in screen pixels.
  struct Placement {
    Vector2 anchorRef{0.0f};
    Vector2 size{0.0f};
  };
  static Placement Compute(const RectTransform& rt, const Screen& screen);
  static Rect RectFor(const RectTransform& rt, const Screen& screen);
  // Anchored position of the pivot as laid out for a screen, and placing it there.
  static Vector2 AnchoredPositionFor(const RectTransform& rt, const Screen& screen);
  static void PlaceFor(RectTransform& rt, Vector2 anchored, const Screen& screen);
  // Keeps every element (parents listed before children) at its anchored position when the
  // screen changes; `from` stands for elements never placed for a screen of their own.
  static void Relayout(const std::vector<RectTransform*>& all, const Screen& from, const Screen& to);
};

}  // namespace engine
