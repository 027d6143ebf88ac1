#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/System.h"

namespace engine {

class Window;

// Draws the frame at the end of each world frame: every enabled camera's view of the
// scene (sky, meshes, sprites, 3D text, lights and fog), then the screen UI on top,
// then presents the window.
class RenderSystem : public System {
 public:
  struct Stats {
    int drawCalls = 0;
    int triangles = 0;
    int renderersDrawn = 0;
    int renderersCulled = 0;
    int uiDrawCalls = 0;
    double uiMilliseconds = 0.0;  // CPU time of the drawing thread laying out, batching and submitting the UI
  };

  // Keeps the window (and its GL context, current on this thread) open while it lives.
  explicit RenderSystem(std::shared_ptr<Window> window);
  ~RenderSystem() override;

  void EndFrame() override;

  // Figures of the last drawn frame.
  const Stats& stats() const;
  // The scene as it stands (what the last frame showed, drawn again), as RGBA pixels with
  // rows from the bottom; the window is not presented.
  std::vector<unsigned char> ReadPixels(int& width, int& height) const;
  // The same as a PNG file; false (logged) when it cannot be written.
  bool SaveScreenshot(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
