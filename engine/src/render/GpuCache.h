#pragma once
#include <cstdint>
#include <memory>

#include "Gl.h"
#include "engine/Mesh.h"
#include "engine/render/Texture.h"

namespace engine::render {

// GPU copies of meshes and textures, kept in the resources' `gpu_` slots and refreshed
// when their version changes. Handles made while a context lives are released with it:
// a resource that outlives the renderer just drops its stale handle.
class GpuCache {
 public:
  GpuCache();
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  struct MeshBuffers {
    GLuint vao = 0;
    GLsizei indexCount = 0;
  };
  // The mesh's vertex array, uploaded on first use or after a change.
  MeshBuffers Mesh(engine::Mesh& mesh);
  // The texture object, uploaded on first use or after a change; a 1x1 white one for null.
  GLuint Texture(engine::Texture* texture);
  GLuint WhiteTexture() const { return white_; }

  // Vertex layout shared by every mesh: position, normal, uv, colour (bytes).
  struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
  };
  static void DescribeVertex();

 private:
  std::shared_ptr<bool> alive_;
  GLuint white_ = 0;
};

}  // namespace engine::render
