#pragma once
#include <engine/Component.h>

// Spins its object: the turn per frame is fixed on the first frame (xx, yy, zz degrees times
// speed times that frame's time) and applied every frame in local space from then on.
class rotateComponent : public engine::Component {
  ENGINE_COMPONENT(rotateComponent)
 public:
  float xx = 0.0f, yy = 0.0f, zz = 0.0f;
  float speed = 0.0f;
  ENGINE_REFLECT(("xx", xx), ("yy", yy), ("zz", zz), ("speed", speed))

  void Start() override;
  void Update() override;
};
