#include "engine/render/Screen.h"

#include "engine/platform/ScreenSetup.h"

namespace engine {

namespace {
int gWidth = 1280;
int gHeight = 720;
bool gFullScreen = false;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
bool Screen::fullScreen() { return gFullScreen; }

// Set beside what reads it: the size is this file's own.
void ScreenSetup::SetResolution(int width, int height, bool fullScreen) {
  // A minimised window reports 0x0; keep layouts and projections finite.
  gWidth = width > 0 ? width : 1;
  gHeight = height > 0 ? height : 1;
  gFullScreen = fullScreen;
}

}  // namespace engine
