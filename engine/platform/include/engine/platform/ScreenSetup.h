#pragma once

namespace engine {

// Sets the size Screen reports: the window when it opens or is resized, a headless run (the
// screen it lays itself out for) and tests.
class ScreenSetup {
 public:
  static void SetResolution(int width, int height, bool fullScreen = false);
};

}  // namespace engine
