#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "GpuCache.h"
#include "ShaderProgram.h"
#include "engine/Math.h"

namespace engine::render {

// Collects textured, coloured triangles and draws each run that shares a texture with
// one call. Used for the screen UI, sprites and 3D text.
class QuadBatch {
 public:
  // For flat-coloured triangles: drawn without a texture lookup.
  static constexpr GLuint kNoTexture = 0;

  QuadBatch(ShaderProgram& textured, ShaderProgram& plain);
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  struct Corner {
    Vector3 position;
    Vector2 uv;
  };
  // A quad given by its corners in order around it.
  void Quad(GLuint texture, const Corner (&corners)[4], const Color& color);
  // With a colour for each corner, blended across the quad.
  void Quad(GLuint texture, const Corner (&corners)[4], const Color (&colors)[4]);
  void Triangle(GLuint texture, const Corner& a, const Corner& b, const Corner& c, const Color& color);
  // Clips what is added next to a rectangle of the plane (min and max corners): an upright quad
  // is cut to it, anything else wholly outside it is left out. Without one nothing is clipped.
  void SetClip(std::optional<std::pair<Vector2, Vector2>> clip) { clip_ = clip; }

  // How runs may be drawn. As added; or, for triangles that all lie in the screen's plane
  // (the UI), a run may move ahead past runs it does not overlap to join an earlier run of
  // its texture: what a pixel shows stays the same, and a software rasteriser pays dearly
  // for each switch between the textured and the flat program.
  enum class Order { AsAdded, ScreenOverlap };
  // Draws what was collected, placed by matrix, and empties the batch; returns the number
  // of draw calls.
  int Flush(const Matrix4& matrix, Order order = Order::AsAdded);
  bool empty() const { return vertices_.empty(); }

 private:
  void Begin(GLuint texture);
  void Add(const Corner& c, const uint8_t (&color)[4]);
  void JoinRunsThatDoNotOverlap();
  struct Run {
    GLuint texture;
    GLint first;
    GLsizei count;
  };
  ShaderProgram& textured_;
  ShaderProgram& plain_;
  std::vector<GpuCache::Vertex> vertices_;
  std::vector<Run> runs_;
  std::optional<std::pair<Vector2, Vector2>> clip_;
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace engine::render
