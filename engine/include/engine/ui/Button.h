#pragma once
#include "engine/ui/Selectable.h"

namespace engine {

// A pressable control. Its presses reach the game through the click hit-test (by object
// name) or through PointerHandler components on the same object.
class Button : public Selectable {
  ENGINE_COMPONENT(Button)
 public:
  ENGINE_REFLECT(("interactable", interactable))
};

}  // namespace engine
