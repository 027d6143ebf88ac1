// CPU time of one gameplay frame headless (game logic and physics, no drawing), with the
// longest train driving level 1 at full throttle.
#include <benchmark/benchmark.h>

#include <engine/Application.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/World.h>
#include <engine/render/Runner.h>
#include <engine/ui/Slider.h>

#include "core/GlobalVariables.h"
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

void BM_GameplayFrame(benchmark::State& state) {
  engine::Settings::UseInMemory();
  engine::Application::setHeadless(true);
  engine::Application::setContentPath(RAILRUN_CONTENT_DIR);
  GlobalVariables::ResetToInitialValues();
  ThemeScene::RegisterAll();
  engine::World world;
  engine::Runner::Options headless;
  headless.headless = true;
  engine::Runner runner(headless);
  runner.Start(world);
  const int scene = engine::SceneManager::BuildIndexOf("DesertTheme_Oil");
  GlobalVariables::i_CurrentTrainSelected = LongestTrain(world, scene);
  world.LoadSceneNow(scene);
  for (int i = 0; i < 240; ++i) world.Frame(kFrame);  // the camera fly-in
  if (GamePlayManager* gm = GamePlayManager::Instance.get(); gm && gm->_gAccelSlider)
    gm->_gAccelSlider->setValue(gm->_gAccelSlider->maxValue);
  for (auto _ : state) world.Frame(kFrame);
  state.counters["state"] = static_cast<double>(GlobalVariables::mGameState);
  state.counters["speed"] = GamePlayManager::Instance ? GamePlayManager::Instance->TrainSpeed() : 0.0;
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace
