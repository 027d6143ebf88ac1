/*
 * Registers the box collider and exchanges its settings with a field visitor, asking for a rebuild
 * after a write.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Reflect(FieldVisitor& v) {
  ReflectCommon(v);
  Field(v, "center", center_);
  Field(v, "size", size_);
  if (v.writes()) ShapeChanged();
}

}  // namespace engine
