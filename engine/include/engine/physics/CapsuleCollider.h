#pragma once
#include "engine/physics/AxialCollider.h"

namespace engine {

// A capsule along one local axis; height is measured end to end, caps included.
class CapsuleCollider : public AxialCollider {
  ENGINE_COMPONENT(CapsuleCollider)
 public:
  ColliderShape shape() const override { return Around(ColliderShape::Kind::Capsule); }
};

}  // namespace engine
