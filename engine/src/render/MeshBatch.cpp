/*
 * Gathers meshes through Add, bakes them into one vertex and one index buffer, and draws them with
 * one call. Draw compares the new member list with the one last merged and calls Merge only when
 * they differ. It then empties the new list, so members must be added again before every draw.
 */
#include "MeshBatch.h"

#include <algorithm>

#include "ColorBytes.h"

namespace engine::render {

MeshBatch::MeshBatch() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array remembers this binding, so it must be bound first; Merge reaches the index
  // buffer through it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  GpuCache::DescribeVertex();
  glBindVertexArray(0);
}

MeshBatch::~MeshBatch() {
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void MeshBatch::Add(const std::shared_ptr<const Mesh>& mesh, const Matrix4& toBatchSpace) {
  next_.push_back({mesh, mesh->version, toBatchSpace});
}

void MeshBatch::Merge() {
  std::vector<GpuCache::Vertex> vertices;
  std::vector<uint32_t> indices;
  for (const Member& member : next_) {
    const Mesh& mesh = *member.mesh;
    const Matrix4& m = member.toBatchSpace;
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(m)));
    const auto base = static_cast<uint32_t>(vertices.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
      const Vector3 p(m * Vector4(mesh.positions[i], 1.0f));
      const Vector3 n = glm::normalize(normals * (i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0)));
      const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0);
      const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color(1);
      vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}});
    }
    // A mesh counts its indices from 0: after a 24-vertex mesh, index 3 becomes 27.
    for (uint32_t idx : mesh.indices) indices.push_back(base + idx);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuCache::Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  indexCount_ = static_cast<GLsizei>(indices.size());
  merged_.swap(next_);
}

int MeshBatch::Draw() {
  // Order, mesh, version and matrix all count. With nothing added, an earlier merge is replaced by
  // an empty one and no draw call is made.
  if (next_ != merged_) Merge();
  next_.clear();
  if (indexCount_ > 0) {
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
  }
  return indexCount_ / 3;
}

}  // namespace engine::render
