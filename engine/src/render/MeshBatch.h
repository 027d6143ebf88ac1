#pragma once
#include <vector>

#include "GpuCache.h"
#include "engine/Math.h"
#include "engine/Mesh.h"

namespace engine::render {

// Small meshes that share a material, put into world space on the CPU and drawn with one
// call (wheels, door leaves, signs): per draw, a software rasteriser's fixed cost is far
// higher than transforming a few hundred vertices.
class MeshBatch {
 public:
  static constexpr size_t kMaxVerticesPerMesh = 300;
  static bool Accepts(const Mesh& mesh) { return mesh.positions.size() <= kMaxVerticesPerMesh; }

  MeshBatch();
  ~MeshBatch();
  MeshBatch(const MeshBatch&) = delete;
  MeshBatch& operator=(const MeshBatch&) = delete;

  void Add(const Mesh& mesh, const Matrix4& localToWorld);
  // Draws what was added (with the program, material and an identity model bound) and
  // empties the batch; returns the number of triangles drawn.
  int Draw();

 private:
  std::vector<GpuCache::Vertex> vertices_;
  std::vector<uint32_t> indices_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace engine::render
