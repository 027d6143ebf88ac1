#pragma once

namespace engine {

// The size of the drawing surface in pixels: the window's, or 1280x720 without one (set through
// ScreenSetup).
class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
};

}  // namespace engine
