#pragma once
#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

class World;

// The desktop window with its OpenGL ES 3.0 context. Events go to the engine's input
// model; F11 toggles fullscreen; focus loss and minimising pause the application.
class Window {
 public:
  struct Options {
    std::string title = "Rail Run";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
  };

  // Null (with the reason in error) when no display or no GL ES 3.0 context is available.
  static std::unique_ptr<Window> Open(const Options& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles pending events; a close request asks the world to quit.
  void PollEvents(World& world);
  void Present();
  // Drawable size in pixels.
  int width() const;
  int height() const;
  void SetSize(int width, int height);
  void ToggleFullscreen();
  bool fullscreen() const;
  // Minimised or hidden: nothing of it can be seen.
  bool minimised() const;
  // Frames per second of the display the window is on; 0 when the display does not say.
  int refreshRate() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
