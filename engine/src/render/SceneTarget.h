#pragma once
#include "Gl.h"

namespace engine::render {

class QuadBatch;

// Where the 3D view is drawn when it has fewer pixels than the window: an off-screen colour
// texture and depth buffer, drawn into the window afterwards as one quad with bilinear
// filtering (a software driver's framebuffer blit costs several times that quad).
class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Binds the buffer of `scale` times the window's size (made or remade as needed) and
  // returns true; at scale 1, or when no buffer can be made, leaves the window bound and
  // returns false. `width` and `height` become the size drawn into.
  bool Begin(int& width, int& height, float scale);
  // Binds the window again and fills it with what was drawn; returns the draw calls.
  int End(QuadBatch& batch, int windowWidth, int windowHeight);

 private:
  void Release();
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool failed_ = false;  // logged once; the window is drawn into from then on
};

}  // namespace engine::render
