#pragma once
#include <engine/Component.h>

// The desktop keys, listed on their own canvas (on this object) while the game is paused,
// beside the pause popup.
class KeyHints : public engine::Component {
  ENGINE_COMPONENT(KeyHints)
 public:
  void Update() override;
};
