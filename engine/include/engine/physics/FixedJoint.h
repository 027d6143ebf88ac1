#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Holds the two bodies in the pose they had when the joint was made.
class FixedJoint : public Joint {
  ENGINE_COMPONENT(FixedJoint)
 public:
  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
