// The front end's figures: each scene change of the game's flow, from the moment the screen
// leaves (its button's fixed delay over) to the destination's first presented frame, without
// the loading screen's fixed 2 s wait; and the level map's hit-test of a press over its 50 3D
// buttons. The scene changes need a display (Xvfb will do) and say so without one.
#include <benchmark/benchmark.h>
#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/World.h>
#include <engine/input/InputSystem.h>
#include <engine/physics/Collider.h>
#include <engine/physics/Physics.h>
#include <engine/render/Camera.h>
#include <engine/platform/RenderSystem.h>
#include <engine/platform/Runner.h>
#include <engine/ui/UISystem.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/WorldSetup.h>


#include <chrono>
#include <string>

#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "frontend/FrontEndScenes.h"
#include "frontend/LevelSelectionHandler.h"
#include "frontend/LoadingPage.h"
#include "level/world/ThemeScene.h"
#include "WindowedScene.h"

namespace {

void RegisterScenes() {
  static const bool done = [] {
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    engine::Log::SetStderrEnabled(false);
    engine::Settings::UseInMemory();
    FrontEndScenes::RegisterAll();
    ThemeScene::RegisterAll();
    return true;
  }();
  (void)done;
}

// One change of the flow: from a scene, through the loading scene or not, to a scene, on a level.
struct Change {
  const char* from;
  const char* to;
  bool throughLoading;
  int level;
};

constexpr Change kChanges[] = {
    {"MenuScene", "TrainSelection", true, 1},        // Play on the menu
    {"TrainSelection", "LevelSelection", false, 1},  // Play in the showroom
    {"LevelSelection", "DesertTheme_Oil", true, 1},  // Play on the map
    {"LevelSelection", "SnowTheme_Oil", true, 2},     {"LevelSelection", "Daytheme", true, 23},
    {"LevelSelection", "GreenIland_theme", true, 22}, {"LevelSelection", "City theme", true, 21},
    {"LevelSelection", "TrainSelection", true, 1},   // Back on the map
    {"TrainSelection", "MenuScene", true, 1},        // Back in the showroom
    {"DesertTheme_Oil", "MenuScene", true, 1},       // Home after a level
    {"DesertTheme_Oil", "TrainSelection", true, 1},  // Next level after a level
};

// Frames until the scene is the active one and has had its first frame.
void StepInto(engine::Runner& runner, engine::World& world, std::string_view scene) {
  while (world.activeScene().name != scene) runner.Step(world);
  runner.Step(world);
}

void BM_SceneChange(benchmark::State& state) {
  const Change& change = kChanges[state.range(0)];
  state.SetLabel(std::string(change.from) + " -> " + change.to);
  RegisterScenes();
  for (auto _ : state) {
    RunState::Reset();
    GlobalVariables::iCurrentLevel = change.level;
    engine::Runner runner(Windowed());
    engine::World world;
    if (!ShowScene(state, runner, world, change.from)) return;
    for (int i = 0; i < 30; ++i) runner.Step(world);  // the screen has settled

    auto start = std::chrono::steady_clock::now();
    if (change.throughLoading) {
      LoadingPage::Open(change.to);
      StepInto(runner, world, LoadingPage::kSceneName);
      const auto shown = std::chrono::steady_clock::now();
      // The page's fixed wait, skipped: its load starts now.
      engine::Object::FindObjectsOfType<LoadingPage>().front()->LoadNextScene();
      start += std::chrono::steady_clock::now() - shown;
    } else {
      engine::SceneManager::LoadScene(change.to);
    }
    StepInto(runner, world, change.to);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

// A screen left standing, its frames uncapped: the CPU of a frame, all threads. The map is
// shown on a player's newest level, whose details open by themselves, and on an older one.
struct Screen {
  std::string_view scene;
  int level;
  const char* label;
};
constexpr Screen kScreens[] = {{FrontEndScenes::kMenu, 1, "menu"},
                               {FrontEndScenes::kTrainSelection, 1, "showroom"},
                               {FrontEndScenes::kLevelSelection, 1, "map, level details up"},
                               {FrontEndScenes::kLevelSelection, 7, "map"}};

void BM_ScreenFrame(benchmark::State& state) {
  const Screen& screen = kScreens[state.range(0)];
  state.SetLabel(screen.label);
  RegisterScenes();
  RunState::Reset();
  GlobalVariables::iCurrentLevel = screen.level;
  engine::Settings::SetInt("UnloackedLevelsCount", screen.level == 1 ? 1 : 50);
  engine::Runner runner(Windowed());
  engine::World world;
  if (!ShowScene(state, runner, world, screen.scene)) return;
  while (world.unscaledTime() < 3.0) runner.Step(world);  // past its opening moves
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) runner.Step(world);
  state.counters["all_threads_cpu_ms"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
  state.counters["draw_calls"] = runner.renderer()->stats().drawCalls;
}

// The level map, headless, with its page up.
struct Map {
  Map() {
    RegisterScenes();
    RunState::Reset();
    GlobalVariables::iCurrentLevel = 7;  // not the newest level: no details open by themselves
    engine::Settings::SetInt("UnloackedLevelsCount", 50);
    engine::Runner::Options headless;
    headless.headless = true;
    runner = std::make_unique<engine::Runner>(headless);
    runner->Start(world);
    engine::WorldSetup::LoadSceneNow(world, engine::SceneManager::BuildIndexOf(FrontEndScenes::kLevelSelection));
    for (int i = 0; i < 120; ++i) runner->Step(world);
    camera = engine::Camera::main();
  }
  // The screen point of a level button's centre.
  engine::Vector2 OnButton(int level) const {
    const engine::Object* button = LevelSelectionHandler::Instance->_LevelsButton[static_cast<size_t>(level - 1)].get();
    const engine::Vector3 p = camera->WorldToScreenPoint(button->transform().position());
    return {p.x, p.y};
  }
  std::unique_ptr<engine::Runner> runner;
  engine::World world;
  const engine::Camera* camera = nullptr;
};

// What the map does with a press: the screen's own buttons first, then the ray through the
// main camera into the 50 level buttons and the gate markers.
void BM_LevelMapHitTest(benchmark::State& state) {
  Map map;
  const engine::Vector2 at = state.range(0) ? map.OnButton(7) : engine::Vector2(640.0f, 150.0f);
  state.SetLabel(state.range(0) ? "on level 7's button" : "on the map between buttons");
  size_t hits = 0;
  for (auto _ : state) {
    const engine::Graphic* ui = engine::UISystem::RaycastAt(at);
    engine::RaycastHit hit;
    const bool found = engine::Physics::Raycast(map.camera->ScreenPointToRay(at), hit);
    hits += found && hit.collider;
    benchmark::DoNotOptimize(ui);
  }
  state.counters["hit"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_SceneChange)
    ->DenseRange(0, static_cast<int>(std::size(kChanges)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_ScreenFrame)
    ->DenseRange(0, static_cast<int>(std::size(kScreens)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_LevelMapHitTest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
