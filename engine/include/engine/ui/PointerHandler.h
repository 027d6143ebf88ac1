#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that react to presses on their UI element. The UISystem picks
// the topmost shown graphic under a new touch and delivers the press to every
// PointerHandler on the nearest object at or above it that has any; the release and the
// drags of that touch go to the same components, wherever the finger is by then.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData& /*event*/) {}
  virtual void OnPointerUp(const PointerEventData& /*event*/) {}
  virtual void OnDrag(const PointerEventData& /*event*/) {}
};

}  // namespace engine
