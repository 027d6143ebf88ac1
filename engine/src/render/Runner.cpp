#include "engine/platform/Runner.h"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <time.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/platform/AudioBackend.h"
#include "engine/platform/MixerAudioBackend.h"
#include "engine/platform/NullAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/RenderSystem.h"
#include "engine/platform/Window.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "engine/web/WebRequest.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kHeadlessFrame = 1.0f / 60.0f;
// A stall (a debugger, a dragged window) must not turn into seconds of catch-up.
constexpr float kLongestFrame = 0.1f;
constexpr int kDefaultRefreshRate = 60;

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

template <class T>
void AddIfMissing(World& world) {
  if (!world.GetSystem<T>()) world.AddSystem(std::make_unique<T>());
}
}  // namespace

struct Runner::Impl {
  Options options;
  std::shared_ptr<Window> window;
  RenderSystem* renderer = nullptr;
  std::unique_ptr<AudioBackend> audio;
  Clock::time_point started;
  Clock::time_point last;
  Clock::time_point nextFrame;  // the earliest start of the next frame under the cap
  double startupMs = 0.0;
  std::ofstream frameLog;

  // Frames a second wanted now: the display's, or fewer for a still scene that asks for them
  // while no page slides or fades and no finger is on the screen.
  int FrameRate(const World& world) const {
    const int display = window->refreshRate() > 0 ? window->refreshRate() : kDefaultRefreshRate;
    const int idle = Application::idleFrameRate();
    if (idle <= 0 || idle >= display) return display;
    const TweenSystem* tweens = world.GetSystem<TweenSystem>();
    if ((tweens && tweens->transitionRunning()) || Input::screenHeld()) return display;
    return idle;
  }

  // Waits out the rest of the frame's period, unless vsync has already waited for it. A late
  // frame has been shown at once and the next starts straight away, on a new cadence: no
  // extra period of waiting, and no burst of catch-up frames either.
  void Pace(const World& world) {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / FrameRate(world)));
    const Clock::time_point now = Clock::now();
    nextFrame += period;
    if (nextFrame <= now) {
      nextFrame = now;
      return;
    }
    std::this_thread::sleep_until(nextFrame);
  }

  // One line per frame: when it started and what it cost, until the present returned.
  void LogFrame(long long frame, Clock::time_point start, double cpuBefore) {
    if (!frameLog.is_open()) return;
    frameLog << frame << '\t' << Milliseconds(start - started) << '\t' << ProcessCpuMs() - cpuBefore << '\t'
             << Milliseconds(Clock::now() - start) << '\n';
  }

  ~Impl() {
    if (AudioBackend::Current() == audio.get()) AudioBackend::SetCurrent(nullptr);
  }
};

Runner::Runner(Options options) : impl_(std::make_unique<Impl>()) { impl_->options = std::move(options); }
Runner::~Runner() = default;

bool Runner::windowed() const { return impl_->window != nullptr; }
RenderSystem* Runner::renderer() const { return impl_->renderer; }
double Runner::startupMilliseconds() const { return impl_->startupMs; }

void Runner::Start(World& world) {
  Impl& s = *impl_;
  s.started = Clock::now();
  s.last = s.started;
  if (!s.options.headless) {
    // The sound device can take as long to open as the window (longer on a machine without
    // one, where the sound library waits for its device search): they open side by side.
    SDL_Init(0);
    std::string audioError;
#ifdef __EMSCRIPTEN__
    // A page has no threads; the browser opens its sound at once (it plays after the first touch).
    auto audio = std::async(std::launch::deferred, [&audioError] { return MixerAudioBackend::Open(audioError); });
#else
    auto audio = std::async(std::launch::async, [&audioError] {
      auto backend = MixerAudioBackend::Open(audioError);
      SDL_TLSCleanup();  // SDL's per-thread error text, on a thread SDL did not start
      return backend;
    });
#endif
    Window::Options w;
    w.width = s.options.width;
    w.height = s.options.height;
    w.vsync = s.options.vsync;
    std::string error;
    s.window = Window::Open(w, error);
    if (!s.window) Log::Error("No window could be opened (" + error + "); running headless");
    s.audio = audio.get();
    if (!s.window)
      s.audio.reset();
    else if (!s.audio)
      Log::Warning("No sound device (" + audioError + "); running silent");
  }
  if (!s.audio) s.audio = std::make_unique<NullAudioBackend>();
  AudioBackend::SetCurrent(s.audio.get());

  AddIfMissing<InputSystem>(world);
  AddIfMissing<UISystem>(world);
  AddIfMissing<TweenSystem>(world);
  if (s.window) s.renderer = &world.AddSystem(std::make_unique<RenderSystem>(s.window));
  if (s.window && !s.options.frameLog.empty()) {
    s.frameLog.open(s.options.frameLog, std::ios::trunc);
    if (s.frameLog)
      s.frameLog << "frame\tstart_ms\tcpu_ms\tpresent_ms\n";
    else
      Log::Error("Frame log '" + s.options.frameLog + "' cannot be written; frames are not logged");
  }
}

bool Runner::Step(World& world) {
  Impl& s = *impl_;
  if (world.quitRequested()) return false;
  if (s.options.frames && world.frameCount() >= *s.options.frames) return false;
  // Unscaled: a game that stops time (pause, hints) must still end.
  if (s.options.seconds && world.unscaledTime() >= *s.options.seconds) return false;
  if (!s.window) {
    // While the game waits on the network a frame lasts its real 1/60 s: simulated time then
    // keeps pace with the wait, and the network's time-outs mean what they say.
    if (WebRequest::InFlight() > 0)
      std::this_thread::sleep_until(s.last + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(kHeadlessFrame)));
    s.last = Clock::now();
    world.Frame(kHeadlessFrame);
    return true;
  }
  const double cpuBefore = s.frameLog.is_open() ? ProcessCpuMs() : 0.0;
  s.window->PollEvents(world);
  const Clock::time_point now = Clock::now();
  const bool first = s.startupMs == 0.0;
  const float dt = first ? kHeadlessFrame : std::clamp(std::chrono::duration<float>(now - s.last).count(), 0.0f, kLongestFrame);
  s.last = now;
  world.Frame(dt);
  s.LogFrame(world.frameCount(), now, cpuBefore);
  if (first) {
    s.startupMs = std::chrono::duration<double, std::milli>(Clock::now() - s.started).count();
    Log::Info("First frame presented after " + std::to_string(static_cast<int>(s.startupMs)) + " ms");
  }
#ifndef __EMSCRIPTEN__  // the browser paces its animation frames itself
  if (s.window->minimised())
    SDL_Delay(20);  // nothing is shown: do not spin
  else if (s.options.capFrames)
    s.Pace(world);
#endif
  return true;
}

void Runner::Run(World& world) {
  Impl& s = *impl_;
#ifdef __EMSCRIPTEN__
  // The browser calls each frame from its animation frame; the page's own code runs in between.
  // This never returns: the caller's frame, with the world in it, stays as it is.
  static Runner* runner = this;
  static World* running = &world;
  emscripten_set_main_loop([] {
    if (!runner->Step(*running) || (runner->impl_->options.until && runner->impl_->options.until()))
      emscripten_cancel_main_loop();
  }, 0, true);
#endif
  while (Step(world))
    if (s.options.until && s.options.until()) break;
  if (s.options.screenshot.empty()) return;
  if (!s.renderer) {
    Log::Error("No screenshot: there is no window to draw into (" + s.options.screenshot + ")");
  } else if (s.renderer->SaveScreenshot(s.options.screenshot)) {
    Log::Info("Screenshot written to " + s.options.screenshot);
  }
}

}  // namespace engine
