/*
 * Registers the sphere collider and reflects its centre and radius, reporting a shape change after
 * writes.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Reflect(FieldVisitor& v) {
  ReflectCommon(v);
  Field(v, "center", center_);
  Field(v, "radius", radius_);
  if (v.writes()) ShapeChanged();
}

}  // namespace engine
