/*
 * Registers the mesh collider and exchanges its settings with a field visitor, asking for a
 * rebuild after a write.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshCollider);

void MeshCollider::Reflect(FieldVisitor& v) {
  ReflectCommon(v);
  Field(v, "sharedMesh", mesh_);
  Field(v, "convex", convex_);
  if (v.writes()) ShapeChanged();
}

}  // namespace engine
