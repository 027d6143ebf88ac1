// The UI's cost per frame in a level: the full head-up display (and with a tutorial hint on
// it) against the same frame with the UI's canvases hidden, drawn in a window. Counters: the
// main thread's time in the UI renderer (layout, batching, submitting), the UI's draw calls,
// and the CPU time of the whole process (the software rasteriser's threads included), whose
// difference to the hidden UI's frame is everything the UI costs. Needs a display (Xvfb).
#include <benchmark/benchmark.h>
#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/World.h>
#include <engine/platform/RenderSystem.h>
#include <engine/platform/Runner.h>
#include <engine/ui/Canvas.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/WorldSetup.h>
#include <sys/resource.h>

#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "level/run/GamePlayManager.h"
#include "level/world/ThemeScene.h"

namespace {

double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
          static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3);
}

enum class Ui { Hud, HudWithHint, Hidden };

void RunLevel(benchmark::State& state, Ui ui) {
  engine::Settings::UseInMemory();
  engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
  engine::Log::SetStderrEnabled(false);
  RunState::Reset();
  ThemeScene::RegisterAll();
  engine::Runner::Options options;
  options.vsync = false;
  options.capFrames = false;
  engine::Runner runner(options);
  engine::World world;
  runner.Start(world);
  if (!runner.windowed()) {
    state.SkipWithError("no display to render into");
    return;
  }
  GlobalVariables::iCurrentLevel = 1;
  engine::WorldSetup::LoadSceneNow(world, engine::SceneManager::BuildIndexOf("DesertTheme_Oil"));
  for (int i = 0; i < 240; ++i) runner.Step(world);  // the camera's fly-in, uploads, glyphs
  GamePlayManager* run = GamePlayManager::Instance.get();
  if (!run) {
    state.SkipWithError("no level run");
    return;
  }
  // Level 1 opens on the camera hint: kept for the hint's case, put away for the others.
  if (ui != Ui::HudWithHint) run->ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
  if (ui == Ui::Hidden)
    for (const char* name : {"GamePlayUICanvas", "InstructionCanvas"})
      if (engine::Object* canvas = engine::Object::Find(name))
        canvas->GetComponent<engine::Canvas>()->setEnabled(false);
  for (int i = 0; i < 30; ++i) runner.Step(world);
  double uiMs = 0.0;
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    runner.Step(world);
    uiMs += runner.renderer()->stats().uiMilliseconds;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["all_threads_cpu_ms"] = (ProcessCpuMs() - cpuBefore) / n;
  state.counters["ui_submit_ms"] = uiMs / n;
  state.counters["ui_draw_calls"] = runner.renderer()->stats().uiDrawCalls;
  state.counters["draw_calls"] = runner.renderer()->stats().drawCalls;
}

void BM_LevelFrameWithHud(benchmark::State& state) { RunLevel(state, Ui::Hud); }
void BM_LevelFrameWithHudAndHint(benchmark::State& state) { RunLevel(state, Ui::HudWithHint); }
void BM_LevelFrameWithoutUi(benchmark::State& state) { RunLevel(state, Ui::Hidden); }

BENCHMARK(BM_LevelFrameWithHud)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_LevelFrameWithHudAndHint)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_LevelFrameWithoutUi)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
