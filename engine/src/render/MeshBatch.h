#pragma once
#include <memory>
#include <vector>

#include "GpuCache.h"
#include "engine/Math.h"
#include "engine/Mesh.h"

namespace engine::render {

// Small meshes that share a material and a common space, merged into it on the CPU and
// drawn with one call (boxes, signs, a car's doors, a walker's limbs). The merged vertices
// are kept while the members stay the same, so a still group costs nothing but its draw.
// Only meshes of a few faces merge, and fewer still where they stand still: a software
// vertex stage clips every triangle of a draw that reaches past the view's edges, so one
// wide merged mesh of still scenery costs more than its parts.
class MeshBatch {
 public:
  static constexpr size_t kMaxVerticesPerMesh = 96;
  static constexpr size_t kMaxVerticesPerStillMesh = 32;
  // Whether the mesh ever merges, and so keeps its vertices' shading on the CPU.
  static bool Accepts(const Mesh& mesh) { return mesh.positions.size() <= kMaxVerticesPerMesh; }
  // Whether it merges when it stands still in its parent.
  static bool AcceptsStill(const Mesh& mesh) { return mesh.positions.size() <= kMaxVerticesPerStillMesh; }

  MeshBatch();
  ~MeshBatch();
  MeshBatch(const MeshBatch&) = delete;
  MeshBatch& operator=(const MeshBatch&) = delete;

  void Add(const std::shared_ptr<const Mesh>& mesh, const Matrix4& toBatchSpace);
  // Draws what was added since the last draw (with the program, material and the batch
  // space's model matrix bound), merging it again only if it differs from last time;
  // returns the number of triangles drawn.
  int Draw();

 private:
  struct Member {
    std::shared_ptr<const Mesh> mesh;  // held, so that a new mesh cannot take its address
    uint64_t version;
    Matrix4 toBatchSpace;
    bool operator==(const Member&) const = default;
  };
  void Merge();

  std::vector<Member> merged_, next_;
  GLsizei indexCount_ = 0;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace engine::render
