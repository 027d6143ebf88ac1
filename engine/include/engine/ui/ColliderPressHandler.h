#pragma once

namespace engine {

// Implemented by components that react to a press on their object's collider. For every
// new touch the UISystem casts a ray from the main camera through it; the components of
// the nearest collider's object that implement this get OnMouseDown.
class ColliderPressHandler {
 public:
  virtual ~ColliderPressHandler() = default;
  virtual void OnMouseDown() = 0;
};

}  // namespace engine
