#pragma once

namespace engine {

// The size of the drawing surface in pixels: the window's, or 1280x720 without one.
class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
  // Set by the window when it opens or is resized (and by tests).
  static void SetResolution(int width, int height, bool fullScreen = false);
};

}  // namespace engine
