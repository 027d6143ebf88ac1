// CPU time of one gameplay frame headless (game logic and physics, no drawing), with the
// longest train driving level 1 at full throttle.
#include <benchmark/benchmark.h>

#include <memory>

#include <engine/Application.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/World.h>
#include <engine/render/Runner.h>
#include <engine/ui/Slider.h>

#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "level/GamePlayManager.h"
#include "level/ThemeScene.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// The template with the most cars, found from a first load of the scene.
int LongestTrain(engine::World& world, int scene) {
  world.LoadSceneNow(scene);
  int longest = 0, most = -1;
  const auto& trains = GamePlayManager::Instance->_DiffTrains;
  for (size_t i = 0; i < trains.size(); ++i)
    if (trains[i] && trains[i]->transform().childCount() > most) {
      most = trains[i]->transform().childCount();
      longest = static_cast<int>(i);
    }
  return longest;
}

// A hint that stops the game is answered at once, so every measured frame drives.
void AnswerHints(GamePlayManager& gm) {
  if (GlobalVariables::mGameState == eGAME_STATE::Instruction) gm.OnButtonClick("InsOkButton");
}

// One level run shared by the repetitions, so that they measure consecutive stretches of
// the same drive rather than the same first seconds again.
struct Drive {
  engine::World world;
  std::unique_ptr<engine::Runner> runner;
  GamePlayManager* gm = nullptr;

  Drive() {
    engine::Settings::UseInMemory();
    engine::Application::setHeadless(true);
    engine::Application::setContentPath(RAILRUN_CONTENT_DIR);
    RunState::Reset();
    ThemeScene::RegisterAll();
    engine::Runner::Options headless;
    headless.headless = true;
    runner = std::make_unique<engine::Runner>(headless);
    runner->Start(world);
    const int scene = engine::SceneManager::BuildIndexOf("DesertTheme_Oil");
    GlobalVariables::i_CurrentTrainSelected = LongestTrain(world, scene);
    GlobalVariables::iCurrentLevel = 1;
    world.LoadSceneNow(scene);
    for (int i = 0; i < 240; ++i) world.Frame(kFrame);  // the camera fly-in
    gm = GamePlayManager::Instance.get();
    if (!gm || !gm->_gAccelSlider) return;
    // The first level's hints hold the throttle back; this run is about frame cost, not them.
    gm->ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
    gm->_gAccelSlider->setValue(gm->_gAccelSlider->maxValue);
    for (int i = 0; i < kRunUp; ++i) Frame();
  }
  void Frame() {
    world.Frame(kFrame);
    AnswerHints(*gm);
  }
  static constexpr int kRunUp = 15 * 60;  // frames of full throttle before measuring
};

void BM_GameplayFrame(benchmark::State& state) {
  static Drive drive;
  if (!drive.gm || !drive.gm->_gAccelSlider) {
    state.SkipWithError("no gameplay manager or throttle");
    return;
  }
  for (auto _ : state) drive.Frame();
  state.counters["state"] = static_cast<double>(GlobalVariables::mGameState);
  state.counters["speed"] = drive.gm->TrainSpeed();
}
// After the run-up, five stretches of 10 s each: the train gathers speed to its top speed
// and runs on along level 1 (1.5 km), short of the end of the line.
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace
