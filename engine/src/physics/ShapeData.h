#pragma once
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"

struct btTriangleInfoMap;

namespace engine::physics_detail {

// A Bullet shape built from a collider's description at one scale, with the data it points into.
struct ShapeData {
  ShapeData();
  ~ShapeData();
  ShapeData(ShapeData&&) noexcept;
  ShapeData& operator=(ShapeData&&) noexcept;

  std::unique_ptr<btCollisionShape> shape;
  // Offset of the shape from its object (the collider's centre), already scaled.
  btVector3 offset{0, 0, 0};
  // Volume estimate, for spreading a body's mass over its colliders.
  float volume = 0.0f;
  bool concave = false;

  // Triangle meshes only.
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::unique_ptr<btTriangleInfoMap> edgeInfo;

  explicit operator bool() const { return shape != nullptr; }
};

// Builds the shape of `spec` at `scale` (absolute lossy scale of the collider's object).
// A triangle mesh wanted on a moving body (allowConcave false) becomes its convex hull.
// Returns an empty ShapeData when there is nothing to collide with (no mesh, no triangles).
ShapeData BuildShape(const ColliderShape& spec, const Vector3& scale, bool allowConcave);

}  // namespace engine::physics_detail
