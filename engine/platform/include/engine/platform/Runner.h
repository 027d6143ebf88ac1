#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class RenderSystem;
class World;

// Drives the frame loop of the application. Windowed: real frame times with vsync, frames
// never faster than the display shows them (where vsync does not hold the loop back, as
// under a virtual display), a renderer and the sound device. Headless: no window and no sound, frames of exactly
// 1/60 s back to back. A window that cannot be opened is logged and the run goes headless;
// a sound device that cannot be opened leaves the run silent.
class Runner {
 public:
  struct Options {
    bool headless = false;
    std::optional<long long> frames;  // stop after this many frames
    std::optional<double> seconds;    // stop after this much frame time (unscaled)
    std::string screenshot;           // PNG of the last frame, written when the run ends
    std::function<bool()> until;      // asked after each frame: true ends the run
    int width = 1280;
    int height = 720;
    bool vsync = true;
    // No more frames a second than the display's refresh rate (60 when it does not say).
    bool capFrames = true;
    // Windowed: a tab-separated line per frame into this file (frame, start, process CPU and
    // wall time until presented, in ms). Empty: none.
    std::string frameLog;
  };

  explicit Runner(Options options);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Opens the window and sound (unless headless) and adds the engine's systems that the
  // world lacks: input, UI, tweens and, with a window, the renderer. Call before loading a scene.
  void Start(World& world);
  // Runs frames until the world quits, a limit is reached or `until` says so; then writes the
  // screenshot.
  void Run(World& world);
  // One frame: window events, then the world's frame (real time windowed, 1/60 s headless).
  // False, without running a frame, once the world quits or a limit is reached.
  bool Step(World& world);

  bool windowed() const;
  RenderSystem* renderer() const;
  // Milliseconds from Start() to the first presented frame (0 before it, or headless).
  double startupMilliseconds() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
