#pragma once
#include <engine/Component.h>

// Turns a subtree of imported blocking shapes into scenery on the first frame: their box (or
// else mesh) colliders go and their meshes are shown; objects named "Cube..." or "cube..."
// lose their mesh renderer. Logs how many transforms the subtree has.
class Myscriptulk : public engine::Component {
  ENGINE_COMPONENT(Myscriptulk)
 public:
  void Start() override;
};
