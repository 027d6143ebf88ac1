#pragma once
#include <memory>

#include "engine/Mesh.h"
#include "engine/physics/Collider.h"

namespace engine {

// A collider from triangle data: the convex hull of the vertices when convex is set,
// otherwise the triangles themselves. Triangle meshes are for static and kinematic use;
// on a dynamic body the convex hull stands in for them.
class MeshCollider : public Collider {
  ENGINE_COMPONENT(MeshCollider)
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void setSharedMesh(std::shared_ptr<Mesh> mesh) { SetShapeValue(mesh_, mesh); }
  bool convex() const { return convex_; }
  void setConvex(bool convex) { SetShapeValue(convex_, convex); }

  ColliderShape shape() const override {
    return ColliderShape::Triangles(convex_ ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh, mesh_);
  }
  void Reflect(FieldVisitor& v) override;

 private:
  std::shared_ptr<Mesh> mesh_;
  bool convex_ = false;
};

}  // namespace engine
