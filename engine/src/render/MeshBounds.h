#pragma once
#include "engine/Math.h"
#include "engine/Mesh.h"

namespace engine::render {

// Bounding sphere of a mesh in its own space: centre (xyz) and radius (w).
Vector4 LocalBounds(const Mesh& mesh);
// The sphere after a local-to-world matrix (radius grows with the largest scale).
Vector4 TransformBounds(const Vector4& local, const Matrix4& localToWorld);

}  // namespace engine::render
