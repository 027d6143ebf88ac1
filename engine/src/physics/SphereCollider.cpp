#include "engine/physics/SphereCollider.h"

#include "engine/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SphereCollider);

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center_;
  s.radius = radius_;
  return s;
}

void SphereCollider::Reflect(FieldVisitor& v) {
  ReflectCommon(v);
  Field(v, "center", center_);
  Field(v, "radius", radius_);
  ShapeChanged();
}

}  // namespace engine
