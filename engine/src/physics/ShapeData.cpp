/*
 * Builds Bullet collision shapes from collider descriptions, with the scale baked into the
 * dimensions or vertices. BuildShape cleans the scale, picks a primitive, hull or triangle mesh,
 * and returns it with its offset and an exact or estimated volume. For triangle meshes the result
 * also owns the vertex, index and edge data that the Bullet shape points into, so all of it must
 * live as long as the shape.
 */
#include "physics/ShapeData.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Mesh.h"
#include "physics/BulletMath.h"

namespace engine::physics_detail {

ShapeData::ShapeData() = default;
ShapeData::~ShapeData() = default;
// Moving hands over the vertex and index buffers without relocating them, so the raw pointers held
// by the triangle array stay valid.
ShapeData::ShapeData(ShapeData&&) noexcept = default;
ShapeData& ShapeData::operator=(ShapeData&&) noexcept = default;

namespace {

constexpr float kMinExtent = 1e-3f;
constexpr float kPi = math::kPi;

float MaxOf(float a, float b) { return a > b ? a : b; }

// Scale along a capsule's or cylinder's axis, and the largest of the other two.
void AxisScales(const Vector3& scale, int direction, float& along, float& across) {
  // An out-of-range direction means Y, matching the final else branches in BuildShape. For scale
  // (2, 3, 5) and direction 0, along is 2 and across is 5.
  const int axis = direction < 0 || direction > 2 ? 1 : direction;
  along = scale[axis];
  across = MaxOf(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
}

// The bounding box overestimates the volume of most meshes. The lower limit keeps a flat one from
// reporting zero.
float AabbVolume(const btCollisionShape& shape) {
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 d = hi - lo;
  return std::max(d.x() * d.y() * d.z(), 1e-6f);
}

void BuildTriangles(ShapeData& out, const Mesh& mesh, const Vector3& scale) {
  const size_t vertexCount = mesh.positions.size();
  out.vertices.reserve(vertexCount * 3);
  for (const Vector3& p : mesh.positions) {
    out.vertices.push_back(p.x * scale.x);
    out.vertices.push_back(p.y * scale.y);
    out.vertices.push_back(p.z * scale.z);
  }
  size_t skipped = 0;
  // Testing t + 2 drops an incomplete last triangle: 7 indices yield triangles at 0 and 3 only. It
  // also avoids the unsigned wraparound that size() - 2 would give on an empty list.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    // Bullet reads vertices by these indices, so one past the end would read outside the array.
    if (a >= vertexCount || b >= vertexCount || c >= vertexCount) {
      ++skipped;
      continue;
    }
    out.indices.insert(out.indices.end(), {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
  }
  if (skipped > 0)
    Log::Error("Mesh '" + mesh.name() + "': " + std::to_string(skipped) + " triangles refer to missing vertices");
  // With no usable triangle the shape stays null.
  if (out.indices.empty()) return;
  // Bullet keeps these pointers rather than copying, so both vectors must be complete by now and
  // must not grow later.
  out.triangles = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(out.indices.size() / 3), out.indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(vertexCount), out.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  auto bvh = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
  // Smooths contacts across the shared edges of neighbouring triangles.
  out.edgeInfo = std::make_unique<btTriangleInfoMap>();
  // Also attaches the map to the shape, which is why the map is stored in the result.
  btGenerateInternalEdgeInfo(bvh.get(), out.edgeInfo.get());
  out.volume = AabbVolume(*bvh);
  out.concave = true;
  out.shape = std::move(bvh);
}

void BuildHull(ShapeData& out, const Mesh& mesh, const Vector3& scale) {
  if (mesh.positions.empty()) return;
  auto hull = std::make_unique<btConvexHullShape>();
  // Passing false skips a bounds update per point; the single recalculation afterwards is
  // therefore required before the volume is measured.
  for (const Vector3& p : mesh.positions) hull->addPoint(ToBt(p * scale), false);
  hull->recalcLocalAabb();
  hull->optimizeConvexHull();
  out.volume = AabbVolume(*hull);
  out.shape = std::move(hull);
}

}  // namespace

ShapeData BuildShape(const ColliderShape& spec, const Vector3& rawScale, bool allowConcave) {
  // Mirrored and zero scales become usable sizes: (-2, 0, 1) turns into (2, 0.001, 1).
  const Vector3 scale = glm::max(glm::abs(rawScale), Vector3(kMinExtent));
  ShapeData out;
  out.offset = ToBt(spec.center * scale);
  switch (spec.kind) {
    case ColliderShape::Kind::Box: {
      const Vector3 half = glm::max(glm::abs(spec.size) * scale * 0.5f, Vector3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The margin sits inside the box; keep it smaller than thin boxes.
      box->setMargin(std::min(box->getMargin(), 0.5f * std::min({half.x, half.y, half.z})));
      out.volume = 8.0f * half.x * half.y * half.z;
      out.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      // A sphere cannot stretch, so the largest axis scale sets its radius.
      const float r = MaxOf(std::fabs(spec.radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
      out.shape = std::make_unique<btSphereShape>(r);
      out.volume = 4.0f / 3.0f * kPi * r * r * r;
      break;
    }
    case ColliderShape::Kind::Capsule: {
      float along = 1, across = 1;
      AxisScales(scale, spec.direction, along, across);
      const float r = MaxOf(std::fabs(spec.radius) * across, kMinExtent);
      // Height includes both round caps, but Bullet wants only the straight part. Height 2 with
      // radius 0.5 gives 1; height 0.5 with the same radius is clamped to 0, leaving a sphere.
      const float straight = MaxOf(std::fabs(spec.height) * along - 2.0f * r, 0.0f);
      if (spec.direction == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(r, straight);
      else if (spec.direction == 2)
        out.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
      else
        out.shape = std::make_unique<btCapsuleShape>(r, straight);
      out.volume = kPi * r * r * straight + 4.0f / 3.0f * kPi * r * r * r;
      break;
    }
    case ColliderShape::Kind::Cylinder: {
      float along = 1, across = 1;
      AxisScales(scale, spec.direction, along, across);
      const float r = MaxOf(std::fabs(spec.radius) * across, kMinExtent);
      // Bullet cylinders take half extents, so h is half the height and the volume below uses 2h.
      const float h = MaxOf(std::fabs(spec.height) * along * 0.5f, kMinExtent);
      if (spec.direction == 0)
        out.shape = std::make_unique<btCylinderShapeX>(btVector3(h, r, r));
      else if (spec.direction == 2)
        out.shape = std::make_unique<btCylinderShapeZ>(btVector3(r, r, h));
      else
        out.shape = std::make_unique<btCylinderShape>(btVector3(r, h, r));
      out.shape->setMargin(std::min(out.shape->getMargin(), 0.5f * std::min(r, h)));
      out.volume = 2.0f * kPi * r * r * h;
      break;
    }
    case ColliderShape::Kind::ConvexMesh:
    case ColliderShape::Kind::TriangleMesh:
      // Mesh vertices already carry their position, so the collider's center is not applied.
      out.offset = btVector3(0, 0, 0);
      if (!spec.mesh) break;
      // A triangle mesh becomes a convex hull when the caller does not allow concave shapes.
      if (spec.kind == ColliderShape::Kind::TriangleMesh && allowConcave)
        BuildTriangles(out, *spec.mesh, scale);
      else
        BuildHull(out, *spec.mesh, scale);
      break;
  }
  // The shape is null here if the mesh was missing or had nothing to build from, so callers must
  // check it.
  return out;
}

}  // namespace engine::physics_detail
