// Frame time of the showcase (longest train, HUD) against a bare clear-and-present frame,
// both through the engine's window and renderer in the same run; and start-up to the first
// presented frame. Needs a display (Xvfb will do); without one the benchmarks say so and stop.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>

#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/SceneManager.h>
#include <engine/World.h>
#include <engine/render/RenderSystem.h>
#include <engine/render/Runner.h>

#include "ShowcaseScene.h"

namespace {

// The longest train of the game: train 10 with its seven coaches.
constexpr int kLongestTrain = 10;

void RegisterScenes() {
  static const bool done = [] {
    engine::Application::setContentPath(RAILRUN_CONTENT_DIR);
    engine::Log::SetStderrEnabled(false);
    engine::SceneManager::Register("Bare", [] { return true; });
    RegisterShowcaseScene({kLongestTrain});
    return true;
  }();
  (void)done;
}

// CPU time of the whole process (the software rasteriser's threads included), in ms. On a
// busy machine the wall-clock frame time swings with the load; the work done does not.
double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
          static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3);
}

engine::Runner::Options Windowed() {
  engine::Runner::Options o;
  o.vsync = false;
  o.capFrames = false;
  return o;
}

// A windowed runner and world showing a scene; false (the benchmark skipped) without a display.
struct Shown {
  engine::Runner runner{Windowed()};
  engine::World world;
  bool Open(benchmark::State& state, const char* scene) {
    RegisterScenes();
    runner.Start(world);
    if (!runner.windowed()) {
      state.SkipWithError("no display to render into");
      return false;
    }
    world.LoadSceneNow(engine::SceneManager::BuildIndexOf(scene));
    return true;
  }
};

void RunScene(benchmark::State& state, const char* scene) {
  Shown shown;
  if (!shown.Open(state, scene)) return;
  for (int i = 0; i < 30; ++i) shown.runner.Step(shown.world);  // warm: uploads, glyphs, caches
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) shown.runner.Step(shown.world);
  state.counters["all_threads_cpu_ms"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
  const auto& stats = shown.runner.renderer()->stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["renderers_culled"] = stats.renderersCulled;
}

void BM_BareClearAndPresent(benchmark::State& state) { RunScene(state, "Bare"); }
void BM_ShowcaseFrame(benchmark::State& state) { RunScene(state, "Showcase"); }

// Opening the window, building the scene and presenting its first frame.
void BM_StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Shown shown;
    if (!shown.Open(state, "Showcase")) return;
    shown.runner.Step(shown.world);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

BENCHMARK(BM_BareClearAndPresent)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
