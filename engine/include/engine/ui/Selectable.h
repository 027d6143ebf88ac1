#pragma once
#include "engine/Component.h"

namespace engine {

// A control the player can operate; a non-interactable one ignores presses and drags.
class Selectable : public Component {
 public:
  bool interactable = true;
};

}  // namespace engine
