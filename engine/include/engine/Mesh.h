#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Resource.h"

namespace engine {

namespace render {
class GpuCache;
}

// Triangle geometry shared by renderers and mesh colliders.
class Mesh : public Resource {
 public:
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;  // empty: flat normals
  std::vector<Vector2> uvs;      // empty: no texture coordinates
  std::vector<Color> colors;     // empty: white
  std::vector<uint32_t> indices; // three per triangle
  // Bumped when the data changes so the renderer uploads it again.
  uint64_t version = 0;
  // Set on a finished mesh that only the renderer reads from then on: once it has a GPU copy,
  // its normals, uvs and colours are let go of (positions and indices stay, for bounds,
  // colliders and picking). Meshes small enough to be merged with others keep theirs.
  bool drawnOnly = false;

  size_t triangleCount() const { return indices.size() / 3; }

 private:
  friend class render::GpuCache;
  std::shared_ptr<void> gpu_;  // the renderer's copy
};

}  // namespace engine
