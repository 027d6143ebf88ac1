#pragma once
#include "engine/Math.h"

namespace engine {

class Object;

// One pointer (touch) event delivered to a control.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position{0.0f};       // screen pixels, origin bottom left
  Vector2 pressPosition{0.0f};  // where this pointer went down
  Vector2 delta{0.0f};          // movement since the previous frame
  Object* pressed = nullptr;    // the object that received the press
};

}  // namespace engine
