#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Keeps the anchor points of the two bodies together and leaves every rotation free
// (a coupling between cars that must both yaw in curves and pitch on gradients).
class BallJoint : public Joint {
  ENGINE_COMPONENT(BallJoint)
 public:
  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
