#include "engine/physics/BoxCollider.h"

#include "engine/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center_;
  s.size = size_;
  return s;
}

void BoxCollider::Reflect(FieldVisitor& v) {
  ReflectCommon(v);
  Field(v, "center", center_);
  Field(v, "size", size_);
  ShapeChanged();
}

}  // namespace engine
