/*
 * A box in its object's local space; both setters report through ShapeChanged, and shape() builds
 * its description from the current fields on each call.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider)
 public:
  Vector3 center() const { return center_; }
  void setCenter(const Vector3& c) { SetShapeValue(center_, c); }
  // Full extents in local units.
  Vector3 size() const { return size_; }
  void setSize(const Vector3& s) { SetShapeValue(size_, s); }

  ColliderShape shape() const override { return ColliderShape::Box(center_, size_); }
  void Reflect(FieldVisitor& v) override;

 private:
  Vector3 center_{0.0f};
  // The default spans 0.5 either side of center_ on each axis, before scale.
  Vector3 size_{1.0f};
};

}  // namespace engine
