#include "engine/physics/MeshCollider.h"

#include "engine/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshCollider);

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = convex_ ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh;
  s.mesh = mesh_;
  return s;
}

void MeshCollider::Reflect(FieldVisitor& v) {
  ReflectCommon(v);
  Field(v, "sharedMesh", mesh_);
  Field(v, "convex", convex_);
  ShapeChanged();
}

}  // namespace engine
