#include "engine/physics/CylinderCollider.h"

#include "engine/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CylinderCollider);

ColliderShape CylinderCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Cylinder;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

void CylinderCollider::Reflect(FieldVisitor& v) {
  ReflectCommon(v);
  Field(v, "center", center_);
  Field(v, "radius", radius_);
  Field(v, "height", height_);
  Field(v, "direction", direction_);
  ShapeChanged();
}

}  // namespace engine
