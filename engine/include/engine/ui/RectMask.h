#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Transform;

// Clips its object's UI tree to its RectTransform's rectangle: what lies outside is neither
// drawn nor takes presses (a list's rows scrolled away, a carousel's other cards).
class RectMask : public Component {
  ENGINE_COMPONENT(RectMask)
 public:
  void Reflect(FieldVisitor&) override {}

  // The screen rectangle an element at t is clipped to: where the rectangles of every enabled
  // mask at or above it meet; none when no mask is there.
  static std::optional<Rect> ClipOf(const Transform& t);
};

}  // namespace engine
