#pragma once
#include "engine/Component.h"

namespace engine {

// The root of a piece of screen UI. Disabling the canvas component hides its whole tree
// and takes it out of every hit-test; the objects stay active. A root canvas with a
// RectTransform has it cover the whole screen.
class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;  // higher draws on top and takes pointer presses first
  ENGINE_REFLECT(("sortingOrder", sortingOrder))
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine
