// The autopilot drives all ten levels back to back in one headless process, with the
// first train and with the longest one: simulated seconds per wall-clock second, and the
// process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>

#include <engine/Application.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/World.h>
#include <engine/input/InputSystem.h>
#include <engine/platform/Runner.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/WorldSetup.h>

#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "level/input/Autopilot.h"
#include "level/world/LevelDescription.h"
#include "level/run/LevelResult.h"
#include "level/world/ThemeScene.h"

namespace {

void AllTenLevels(benchmark::State& state) {
  engine::Settings::UseInMemory();
  engine::ApplicationSetup::setHeadless(true);
  engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
  RunState::Reset();
  ThemeScene::RegisterAll();
  const auto levels = LevelDescription::LoadAll(LevelDescription::Folder());
  double simulated = 0.0, wall = 0.0;
  int completed = 0;
  for (auto _ : state) {
    engine::World world;
    engine::Runner::Options headless;
    headless.headless = true;
    engine::Runner runner(headless);
    runner.Start(world);
    world.GetSystem<engine::InputSystem>()->AddSource(std::make_unique<Autopilot>());
    const auto start = std::chrono::steady_clock::now();
    for (const LevelDescription& level : levels) {
      GlobalVariables::iCurrentLevel = level.number;
      GlobalVariables::i_CurrentTrainSelected = static_cast<int>(state.range(0)) - 1;
      const double from = world.unscaledTime();
      engine::WorldSetup::LoadSceneNow(world, engine::SceneManager::BuildIndexOf(level.scene));
      world.Frame(1.0f / 60.0f);  // the scene starts: the last level's result is over
      // A generous bound: the slowest level takes under ten minutes of game time.
      while (!LevelResult::Current().ended() && world.unscaledTime() - from < 900.0) world.Frame(1.0f / 60.0f);
      completed += LevelResult::Current().result == "LevelComplete" ? 1 : 0;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += world.unscaledTime();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["sim_s_per_wall_s"] = simulated / wall;
  state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
  state.counters["completed"] = completed / static_cast<double>(state.iterations());
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

BENCHMARK(AllTenLevels)->ArgName("train")->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
