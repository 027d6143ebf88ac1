/*
 * Describes a ball for collision as a centre and radius, which shape() packs into a new
 * ColliderShape at each call.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider)
 public:
  Vector3 center() const { return center_; }
  void setCenter(const Vector3& c) { SetShapeValue(center_, c); }
  float radius() const { return radius_; }
  void setRadius(float r) { SetShapeValue(radius_, r); }

  ColliderShape shape() const override { return ColliderShape::Sphere(center_, radius_); }
  void Reflect(FieldVisitor& v) override;

 private:
  Vector3 center_{0.0f};
  // Half a unit, so an untouched collider is 1 unit across.
  float radius_ = 0.5f;
};

}  // namespace engine
