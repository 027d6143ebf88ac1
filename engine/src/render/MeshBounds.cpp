/*
 * Fits a sphere round the box of a mesh's vertices and carries it through a matrix; a radius of -1
 * marks an empty mesh and passes through unchanged.
 */
#include "MeshBounds.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

Vector4 LocalBounds(const Mesh& mesh) {
  if (mesh.positions.empty()) return {0, 0, 0, -1};
  Vector3 lo = mesh.positions.front(), hi = lo;
  for (const Vector3& p : mesh.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const Vector3 c = (lo + hi) * 0.5f;
  return {c, glm::length(hi - c)};
}

Vector4 TransformBounds(const Vector4& local, const Matrix4& m) {
  if (local.w < 0.0f) return local;
  const Vector3 c = Vector3(m * Vector4(Vector3(local), 1.0f));
  // Column lengths are the axis scales: (1, 3, 2) turns radius 2 into 6.
  const float sx = glm::length(Vector3(m[0])), sy = glm::length(Vector3(m[1])), sz = glm::length(Vector3(m[2]));
  return {c, local.w * std::max({sx, sy, sz})};
}

}  // namespace engine::render
