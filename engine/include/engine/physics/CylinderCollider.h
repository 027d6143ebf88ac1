#pragma once
#include "engine/physics/AxialCollider.h"

namespace engine {

// A cylinder along one local axis.
class CylinderCollider : public AxialCollider {
  ENGINE_COMPONENT(CylinderCollider)
 public:
  ColliderShape shape() const override { return Around(ColliderShape::Kind::Cylinder); }
};

}  // namespace engine
