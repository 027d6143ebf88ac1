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
  };

  // The window must outlive the system; its GL context is current on this thread.
  explicit RenderSystem(Window& window);
  ~RenderSystem() override;

  void EndFrame() override;
  void OnComponentDestroyed(Component& component) override;

  // Figures of the last drawn frame.
  const Stats& stats() const;
  // Writes the last drawn frame as a PNG; false (logged) when it cannot.
  bool SaveScreenshot(const std::string& path) const;
  // RGBA pixels of the last drawn frame, rows from the bottom.
  std::vector<unsigned char> ReadPixels(int& width, int& height) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
