// CPU time of one gameplay frame headless (game logic and physics, no drawing), with the
// longest train driving at full throttle: level 1, and the busiest level (7) with and without
// its AI traffic and twenty animated passengers.
#include <benchmark/benchmark.h>
#include <engine/Application.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/World.h>
#include <engine/platform/Runner.h>
#include <engine/ui/Slider.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/WorldSetup.h>

#include <memory>

#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "level/run/GamePlayManager.h"
#include "level/world/LevelDescription.h"
#include "level/world/PassengerFigure.h"
#include "level/world/ThemeScene.h"
#include "train/CharacterAnimSelector.h"
#include "train/TrainAIEnableOnTrigger.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// The template with the most cars, found from a first load of the scene.
int LongestTrain(engine::World& world, int scene) {
  engine::WorldSetup::LoadSceneNow(world, scene);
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

// Every AI vehicle of the level set going and twenty passengers walking on the spot beside
// the line; or, quiet, all of them put away.
void Traffic(engine::World& world, bool busy) {
  std::vector<engine::Object*> objects;
  for (const auto& obj : world.objects()) objects.push_back(obj.get());
  int walking = 0;
  for (engine::Object* obj : objects) {
    if (auto* start = obj->GetComponent<TrainAIEnableOnTrigger>(); start && busy) start->OnTriggerToEnableAIMovement();
    if (!busy && (obj->name().rfind("AITrain", 0) == 0 || obj->name().rfind("AICars", 0) == 0)) obj->SetActive(false);
    if (auto* passenger = obj->GetComponent<CharacterAnimSelector>()) {
      passenger->gameObject().SetActive(busy && walking < 20);
      walking += busy ? 1 : 0;
    }
  }
  for (engine::Object* level = engine::Object::Find("Level7"); busy && level && walking < 20; ++walking)
    PassengerFigure::Build(level->transform(), walking);
  for (const auto& obj : world.objects())
    if (auto* passenger = obj->GetComponent<CharacterAnimSelector>(); passenger && busy) {
      passenger->walk = true;
      passenger->_changeState = true;
    }
}

// One level run shared by the repetitions, so that they measure consecutive stretches of
// the same drive rather than the same first seconds again.
struct Drive {
  engine::World world;
  std::unique_ptr<engine::Runner> runner;
  GamePlayManager* gm = nullptr;

  // Traffic: -1 as the level is, 0 quiet, 1 busy.
  explicit Drive(int level = 1, int traffic = -1) {
    engine::Settings::UseInMemory();
    engine::ApplicationSetup::setHeadless(true);
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    RunState::Reset();
    ThemeScene::RegisterAll();
    engine::Runner::Options headless;
    headless.headless = true;
    runner = std::make_unique<engine::Runner>(headless);
    runner->Start(world);
    const auto description = LevelDescription::Find(level);
    const int scene = engine::SceneManager::BuildIndexOf(description ? description->scene : "DesertTheme_Oil");
    GlobalVariables::i_CurrentTrainSelected = LongestTrain(world, scene);
    GlobalVariables::iCurrentLevel = level;
    engine::WorldSetup::LoadSceneNow(world, scene);
    if (traffic >= 0) Traffic(world, traffic == 1);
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

void Measure(benchmark::State& state, Drive& drive) {
  if (!drive.gm || !drive.gm->_gAccelSlider) {
    state.SkipWithError("no gameplay manager or throttle");
    return;
  }
  for (auto _ : state) drive.Frame();
  state.counters["state"] = static_cast<double>(GlobalVariables::mGameState);
  state.counters["speed"] = drive.gm->TrainSpeed();
}

void BM_GameplayFrame(benchmark::State& state) {
  static Drive drive;
  Measure(state, drive);
}

void BM_BusyLevelFrame(benchmark::State& state) {
  static Drive drive(7, 1);
  Measure(state, drive);
}

void BM_QuietLevelFrame(benchmark::State& state) {
  static Drive drive(7, 0);
  Measure(state, drive);
}
// After the run-up, five stretches of 10 s each: the train gathers speed to its top speed
// and runs on along level 1 (1.5 km), short of the end of the line.
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);
// Level 7 (4.7 km, three stations): its AI train of four cars, four road cars and twenty
// walking passengers, against the same drive with none of them.
BENCHMARK(BM_QuietLevelFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BusyLevelFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
}  // namespace
