// Frame time of the showcase (longest train, HUD) and of the busiest level of each theme scene
// (longest train, driven by the autopilot) against a bare clear-and-present frame, all through
// the engine's window and renderer in the same run; start-up to the first presented frame; each
// theme level's load until its first frame; and the peak memory of a process that plays one.
// Needs a display (Xvfb will do); without one the benchmarks say so and stop. LP_NUM_THREADS
// sets the software rasteriser's threads.
#include <benchmark/benchmark.h>
#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/World.h>
#include <engine/input/InputSystem.h>
#include <engine/platform/RenderSystem.h>
#include <engine/platform/Runner.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/WorldSetup.h>
#include <engine/render/RenderQuality.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BusiestLevel.h"
#include "WindowedScene.h"
#include "ShowcaseScene.h"
#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "level/input/Autopilot.h"
#include "level/world/LevelDescription.h"
#include "level/world/ThemeScene.h"

namespace {

// The longest train of the game: train 10 with its seven coaches.
constexpr int kLongestTrain = 10;

void RegisterScenes() {
  static const bool done = [] {
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    engine::Log::SetStderrEnabled(false);
    engine::Settings::UseInMemory();
    engine::SceneManager::Register("Bare", [] { return true; });
    RegisterShowcaseScene({kLongestTrain});
    ThemeScene::RegisterAll();
    return true;
  }();
  (void)done;
}

// A windowed runner and world showing a scene; false (the benchmark skipped) without a display.
struct Shown {
  engine::Runner runner{Windowed()};
  engine::World world;
  bool Open(benchmark::State& state, const char* scene) {
    RegisterScenes();
    return ShowScene(state, runner, world, scene);
  }
};

// The timed frames, with the renderer's figures of the last.
void TimeFrames(benchmark::State& state, Shown& shown) {
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) shown.runner.Step(shown.world);
  state.counters["all_threads_cpu_ms"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
  const auto& stats = shown.runner.renderer()->stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["renderers_drawn"] = stats.renderersDrawn;
  state.counters["renderers_culled"] = stats.renderersCulled;
}

void RunScene(benchmark::State& state, const char* scene) {
  Shown shown;
  if (!shown.Open(state, scene)) return;
  for (int i = 0; i < 30; ++i) shown.runner.Step(shown.world);  // warm: uploads, glyphs, caches
  TimeFrames(state, shown);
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

std::string_view ThemeOf(const benchmark::State& state) {
  return ThemeScene::kThemes[static_cast<size_t>(state.range(0))];
}

// A theme scene on its busiest level with the longest train, the autopilot at the controls;
// false without a display.
bool OpenLevel(benchmark::State& state, Shown& shown) {
  RegisterScenes();
  RunState::Reset();
  const std::string_view theme = ThemeOf(state);
  GlobalVariables::iCurrentLevel = BusiestLevel(theme);
  GlobalVariables::i_CurrentTrainSelected = kLongestTrain - 1;
  state.SetLabel(std::string(theme) + " level " + std::to_string(GlobalVariables::iCurrentLevel));
  return shown.Open(state, std::string(theme).c_str());
}

// Mid-run: the fly-in over and the train well under way; the second argument is the 3D view's
// scale in per cent, 0 for the renderer's own choice.
void BM_ThemeLevelFrame(benchmark::State& state) {
  Shown shown;
  engine::RenderQuality::SetScale(static_cast<float>(state.range(1)) / 100.0f);
  if (!OpenLevel(state, shown)) return;
  state.counters["render_scale"] = engine::RenderQuality::scale();
  shown.world.GetSystem<engine::InputSystem>()->AddSource(std::make_unique<Autopilot>());
  while (shown.world.unscaledTime() < 12.0) shown.runner.Step(shown.world);
  TimeFrames(state, shown);
}

// Building the scene with its level and scenery, and its first frame.
void BM_ThemeLevelLoad(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Shown shown;
    RegisterScenes();
    RunState::Reset();
    const std::string_view theme = ThemeOf(state);
    GlobalVariables::iCurrentLevel = BusiestLevel(theme);
    GlobalVariables::i_CurrentTrainSelected = kLongestTrain - 1;
    shown.runner.Start(shown.world);
    if (!shown.runner.windowed()) {
      state.SkipWithError("no display to render into");
      return;
    }
    shown.runner.Step(shown.world);  // the window's own first frame
    const int scene = engine::SceneManager::BuildIndexOf(theme);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    engine::WorldSetup::LoadSceneNow(shown.world, scene);
    shown.runner.Step(shown.world);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.SetLabel(std::string(theme) + " level " + std::to_string(GlobalVariables::iCurrentLevel));
  }
}

// Peak memory of the game playing the whole level in a window (ten minutes or more of real
// time each: the streamed scenery comes and goes all along the line), a process of its own
// each, so that one level's peak is not another's. RAILRUN_BENCH_SECONDS stops each run sooner.
void BM_ThemeLevelPeakMemory(benchmark::State& state) {
  RegisterScenes();
  const std::string_view theme = ThemeOf(state);
  const std::string level = std::to_string(BusiestLevel(theme));
  char dataDir[] = "/tmp/railrun-bench-XXXXXX";
  if (!mkdtemp(dataDir)) {
    state.SkipWithError("no scratch folder");
    return;
  }
  for (auto _ : state) {
    const std::string program = RAILRUN_BINARY;
    std::vector<std::string> args = {
        program, "--autoplay", "--level", level, "--train", std::to_string(kLongestTrain), "--data-dir", dataDir};
    if (const char* seconds = std::getenv("RAILRUN_BENCH_SECONDS")) args.insert(args.end(), {"--seconds", seconds});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not run the level");
      return;
    }
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  }
  state.SetLabel(std::string(theme) + " level " + level);
}

BENCHMARK(BM_BareClearAndPresent)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ThemeLevelFrame)->ArgsProduct({{0, 1, 2, 3, 4}, {100, 0}})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ThemeLevelLoad)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ThemeLevelPeakMemory)->DenseRange(0, 4)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
