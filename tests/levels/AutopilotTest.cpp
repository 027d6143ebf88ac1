#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <engine/Application.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/Time.h>
#include <engine/input/Input.h>
#include <engine/input/InputSystem.h>
#include <engine/platform/Runner.h>
#include <engine/platform/WorldSetup.h>

#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "level/input/Autopilot.h"
#include "level/run/GamePlayManager.h"
#include "level/run/GameTimerHandler.h"
#include "level/run/LevelEnabler.h"
#include "level/run/LevelResult.h"
#include "level/hud/StopDistanceText.h"
#include "level/input/TrainBreakScript.h"
#include "level/run/RunTrain.h"
#include "track/InstructionTriggerScript.h"
#include "track/TrackPlacement.h"
#include "support/HeadlessGame.h"
#include "support/WorldFixture.h"
#include "track/TrackLayout.h"
#include "train/TrainMovementScript.h"
#include "train/Train_ai.h"

namespace levels_testing {
namespace {

// A theme scene in this process, driven by the autopilot through the input layer.
class AutopilotRun : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    runner_ = testing_support::StartHeadlessGame(world(), RAILRUN_CONTENT_DIR);
    auto pilot = std::make_unique<Autopilot>();
    pilot_ = pilot.get();
    engine::InputSystem::Current()->AddSource(std::move(pilot));
  }

  void Play(int level, int train) {
    GlobalVariables::iCurrentLevel = level;
    GlobalVariables::i_CurrentTrainSelected = train - 1;
    const auto description = LevelDescription::Find(level);
    ASSERT_TRUE(description);
    engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf(description->scene));
  }

  // Frames until `done` holds (true) or `seconds` of real game time have passed (false).
  bool RunUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& eachFrame = {}) {
    const double end = world().unscaledTime() + seconds;
    while (world().unscaledTime() < end) {
      world().Frame(1.0f / 60.0f);
      if (eachFrame) eachFrame();
      if (done()) return true;
    }
    return false;
  }

  static bool Driving() {
    return GlobalVariables::mGameState == eGAME_STATE::GamePlay && TrainMovementScript::Instance &&
           TrainMovementScript::Instance->m_fTrainSpeed > 10.0f;
  }

  std::unique_ptr<engine::Runner> runner_;
  Autopilot* pilot_ = nullptr;
};

TEST_F(AutopilotRun, LetsGoOfTheControlsWhenTheTimeRunsOut) {
  Play(2, 1);
  ASSERT_TRUE(RunUntil(Driving, 60.0));
  GameTimerHandler::Instance->mf_LevelCompleteTimer = 0.5f;
  ASSERT_TRUE(RunUntil([] { return LevelResult::Current().ended(); }, 2.0));
  EXPECT_FALSE(pilot_->done());
  ASSERT_TRUE(RunUntil([&] { return pilot_->done(); }, 3.0));
  const LevelResult result = LevelResult::Current();
  EXPECT_EQ(result.result, "LevelFailed");
  EXPECT_EQ(result.title, "Time Out !");
  EXPECT_EQ(result.stationsServed, 0);
  EXPECT_EQ(result.coins, 0);
  EXPECT_EQ(engine::Input::touchCount(), 0);  // no finger left on the brake or the horn
}

TEST_F(AutopilotRun, ANewLevelRunStartsWithNoFingerOnTheControls) {
  Play(2, 1);
  ASSERT_TRUE(RunUntil([] { return GamePlayManager::Instance->mb_IsBreak(); }, 120.0));
  Play(4, 1);  // straight on, with the brake of the last run still held
  ASSERT_TRUE(RunUntil([] { return engine::Input::touchCount() == 0; }, 0.1));
  // The brake answers again when the first station comes.
  ASSERT_TRUE(RunUntil(Driving, 60.0));
  EXPECT_TRUE(RunUntil([] { return GamePlayManager::Instance->mb_IsBreak(); }, 120.0));
}

TEST_F(AutopilotRun, WithoutItsSwitchZoneTheTrainRunsIntoTheWagonOnTheSpur) {
  Play(3, 1);
  ASSERT_TRUE(RunUntil([] { return engine::Object::Find("SwitchZone_Switch1") != nullptr; }, 1.0));
  // Nothing arms the switch: the autopilot has nothing to push and the train keeps straight on.
  engine::Object::Destroy(*engine::Object::Find("SwitchZone_Switch1"));
  ASSERT_TRUE(RunUntil([] { return LevelResult::Current().ended(); }, 200.0));
  ASSERT_TRUE(RunUntil([] { return !LevelResult::Current().title.empty(); }, 2.0));
  const LevelResult result = LevelResult::Current();
  EXPECT_EQ(result.result, "LevelFailed");
  EXPECT_EQ(result.title, "Crashed !");
  EXPECT_EQ(result.stationsServed, 1);
  EXPECT_NE(engine::Object::Find("LevelFailedCameraView"), nullptr);
}

// The last level has everything: limits, horn zones, gates, two switches, two signals and
// four stations. A good run loses no experience on the way.
TEST_F(AutopilotRun, DrivesTheLastLevelWithoutAPenalty) {
  Play(10, 5);
  int lowest = 0, previous = 0;
  bool lost = false;
  const bool ended = RunUntil([] { return LevelResult::Current().ended(); }, 900.0, [&] {
    const GamePlayManager* run = GamePlayManager::Instance.get();
    if (!run) return;
    lost = lost || run->mi_XPPoint < previous;
    previous = run->mi_XPPoint;
    lowest = std::min(lowest, run->mi_XPPoint);
  });
  ASSERT_TRUE(ended);
  EXPECT_EQ(LevelResult::Current().result, "LevelComplete");
  EXPECT_EQ(LevelResult::Current().stationsServed, 4);
  EXPECT_FALSE(lost) << "a horn zone was missed or a red signal passed";
  // Passed only once green: the exit volume behind each signal is still there.
  for (const char* exit : {"SignalExit1", "SignalExit2"}) EXPECT_NE(engine::Object::Find(exit), nullptr) << exit;
  // Both switches were thrown: the level run hides each switch's first child when it throws it.
  const TrackLayout* layout = engine::Object::Find("Level10")->GetComponentInChildren<TrackLayout>();
  ASSERT_NE(layout, nullptr);
  for (const char* name : {"Switch1", "Switch2"}) {
    const TrackLayout::Switch* sw = layout->FindSwitch(name);
    ASSERT_NE(sw, nullptr) << name;
    EXPECT_FALSE(sw->object->transform().GetChild(0)->gameObject().activeSelf()) << name;
  }
  // Every horn zone was left behind (each is put away as the train leaves it).
  for (const char* zone : {"HornZone1", "HornZone2", "HornZone3"})
    EXPECT_EQ(engine::Object::Find(zone), nullptr) << zone;
}

// Level 18's second station is where a train on the line beside, driven by its own wheels,
// meets the player's: parked until the player's train reaches the curve volume 360 m before
// the platform, it comes the other way and is alongside as the player's train stops. The
// game reads the player's train all the while.
TEST_F(AutopilotRun, TheTrainBesideSetsOffAsThePlayerPassesItsVolumeAndMeetsItAtTheStation) {
  const testing_support::LogCapture log;
  Play(18, 1);
  ASSERT_TRUE(RunUntil([] { return TrainMovementScript::Instance.get() != nullptr; }, 2.0));
  const engine::Object* aiTrain = engine::Object::Find("AIDrivenTrain");
  ASSERT_NE(aiTrain, nullptr);
  Train_ai* ai = aiTrain->GetComponent<Train_ai>();
  ASSERT_TRUE(ai && !ai->_WheelRigidBodys.empty());
  const TrainMovementScript* player = TrainMovementScript::Instance.get();
  ASSERT_NE(player, nullptr);
  auto aiAt = [&] { return ai->_WheelRigidBodys[0]->transform().position().z; };
  auto playerAt = [&] { return player->_WheelRigidBodys[0]->transform().position().z; };
  const float parkedAt = aiAt();
  float playerWhenSwitchedOn = -1.0f, aiWhenStopped = -1.0f;
  bool stoodStill = true, playersAllAlong = true;
  const bool ended = RunUntil([] { return LevelResult::Current().ended(); }, 400.0, [&] {
    playersAllAlong = playersAllAlong && TrainMovementScript::Instance.get() == player;
    if (!ai->enabled()) {
      stoodStill = stoodStill && std::abs(aiAt() - parkedAt) < 1e-3f;
      return;
    }
    if (playerWhenSwitchedOn < 0.0f) playerWhenSwitchedOn = playerAt();
    if (aiWhenStopped < 0.0f && GlobalVariables::mGameState != eGAME_STATE::GamePlay) aiWhenStopped = aiAt();
  });
  ASSERT_TRUE(ended);
  EXPECT_TRUE(stoodStill) << "parked until switched on";
  EXPECT_EQ(log.Count("moveAi-----------------"), 1u);
  EXPECT_NEAR(playerWhenSwitchedOn, 1940.0f, 15.0f) << "switched on at the curve volume";
  EXPECT_GT(aiWhenStopped, 2300.0f) << "alongside the platform (2300-2460) as the player's train stops";
  EXPECT_LT(aiWhenStopped, 2470.0f);
  EXPECT_TRUE(playersAllAlong);
  EXPECT_EQ(LevelResult::Current().result, "LevelComplete");
  EXPECT_EQ(LevelResult::Current().stars, 3);
  EXPECT_EQ(player->m_fTrainSpeed, 0.0f) << "the game's speed is the player's standing train";
}

// The first level with a siding, with the longest train: the hint comes before the switch,
// the HUD counts to the REV board, the train stops there, reverses, throws the switch and backs
// in with its last car at the STOP board, counted by the HUD from that end.
TEST_F(AutopilotRun, BacksTheLongestTrainIntoTheSiding) {
  // A whole level: the sanitizer build drives only a sample (the first level of each theme).
  if (std::getenv("RAILRUN_FEW_RUNS")) GTEST_SKIP() << "a whole level, left to the full runs";
  const auto level = LevelDescription::Find(17);
  ASSERT_TRUE(level);
  const int siding = static_cast<int>(level->stations.size()) - 1;
  ASSERT_TRUE(level->InReverse(level->stations.back()));
  Play(17, 10);
  ASSERT_TRUE(RunUntil([] { return engine::Object::Find("NewReverseHint") != nullptr; }, 1.0));
  const TrackLayout* layout = engine::Object::Find("Level17")->GetComponentInChildren<TrackLayout>();
  const TrackLayout::Switch* sw = layout->FindSwitch(level->ReverseSwitch(level->stations.back().route));
  ASSERT_TRUE(sw && sw->trailing);
  engine::Object* hint = engine::Object::Find("NewReverseHint");
  EXPECT_EQ(hint->GetComponent<InstructionTriggerScript>()->mTriggerState, e_INSTRUCTION_TRIGGER::ReverseTrigger);
  EXPECT_LT(hint->GetComponent<TrackPlacement>()->distance, sw->ZoneStart());
  // A platform reached forwards is counted from the front, whichever way the train is set.
  ASSERT_TRUE(RunUntil(Driving, 60.0));
  const std::optional<double> forwards = RunTrain::MetresToBoard(0);
  LevelEnabler::TrainDirection(-1);
  EXPECT_EQ(RunTrain::MetresToBoard(0), forwards);
  EXPECT_NE(RunTrain::Leading()->at, RunTrain::FrontEnd()->at);
  LevelEnabler::TrainDirection(1);
  std::optional<double> toRevBoard, atTurn, fromBackAtTurn;
  bool hinted = false;
  const bool ended = RunUntil([] { return LevelResult::Current().ended(); }, 900.0, [&] {
    const GamePlayManager* run = GamePlayManager::Instance.get();
    if (!run || run->_iStationNo != siding) return;
    hinted = hinted || GlobalVariables::mInsState == e_INSTRUCTION_STATE::Reverse;
    if (LevelEnabler::TrainDirection() == 1) toRevBoard = RunTrain::MetresToReverseBoard(siding);
    if (LevelEnabler::TrainDirection() == -1 && !atTurn) {
      atTurn = toRevBoard;
      fromBackAtTurn = RunTrain::MetresToBoard(siding);
    }
  });
  ASSERT_TRUE(ended);
  EXPECT_TRUE(hinted);
  EXPECT_EQ(LevelResult::Current().result, "LevelComplete");
  EXPECT_EQ(LevelResult::Current().stationsServed, siding + 1);
  ASSERT_TRUE(atTurn);
  EXPECT_LE(std::fabs(*atTurn), StopDistanceText::kAtBoard);  // put in reverse at the REV board
  ASSERT_TRUE(fromBackAtTurn);
  EXPECT_GT(*fromBackAtTurn, 300.0);  // the siding's board, ahead of the back
  EXPECT_FALSE(sw->object->transform().GetChild(0)->gameObject().activeSelf());  // thrown
  EXPECT_EQ(LevelEnabler::TrainDirection(), -1);
  const std::optional<double> fromBoard = RunTrain::MetresToBoard(siding);
  ASSERT_TRUE(fromBoard);
  EXPECT_LE(std::fabs(*fromBoard), StopDistanceText::kAtBoard);
  EXPECT_EQ(layout->Locate(RunTrain::Leading()->at).route->name, sw->name);
}

// How a level driven to its end came out, and how many fingers were ever on the screen at once.
struct Outcome {
  long long frames = 0;
  LevelResult result;
  int xp = 0;
  int mostTouches = 0;
};

// One level driven to its end by an autopilot with the given hands, in a world of its own.
Outcome DriveToTheEnd(int level, bool throughTheHud) {
  RunState::Reset();
  engine::Settings::UseInMemory();
  const testing_support::TempDir data;
  engine::ApplicationSetup::setPersistentDataPath(data.path().string());
  engine::World world;
  const auto runner = testing_support::StartHeadlessGame(world, RAILRUN_CONTENT_DIR);
  auto pilot = std::make_unique<Autopilot>(Autopilot::Options{.throughTheHud = throughTheHud});
  const Autopilot& autopilot = *pilot;
  engine::InputSystem::Current()->AddSource(std::move(pilot));
  GlobalVariables::iCurrentLevel = level;
  engine::WorldSetup::LoadSceneNow(world, engine::SceneManager::BuildIndexOf(LevelDescription::Find(level)->scene));
  Outcome out;
  while (!autopilot.done() && world.unscaledTime() < 900.0) {
    world.Frame(1.0f / 60.0f);
    out.mostTouches = std::max(out.mostTouches, engine::Input::touchCount());
  }
  out.frames = world.frameCount();
  out.result = LevelResult::Current();
  out.xp = GamePlayManager::Instance ? GamePlayManager::Instance->mi_XPPoint : -1;
  return out;
}

// Its hands on the cab or its fingers on the head-up display, the autopilot works the same
// controls on the same frames: the runs end alike, to the frame. Level 1 has the tutorial's
// chain of hints, level 3 a switch with its hint, level 2 neither, so nothing there needs
// the screen at all; on level 4 a lever a hair off where a finger would put it shows.
TEST(AutopilotHands, OnTheCabOrOnTheScreenTheLevelEndsTheSame) {
  struct Case {
    int level;
    bool tapsNothing;
  };
  for (const Case c : {Case{1, false}, Case{2, true}, Case{3, false}, Case{4, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    const Outcome cab = DriveToTheEnd(c.level, false);
    const Outcome hud = DriveToTheEnd(c.level, true);
    EXPECT_EQ(cab.result.result, "LevelComplete");
    EXPECT_EQ(cab.result.stars, 3);
    EXPECT_EQ(cab.frames, hud.frames);
    EXPECT_EQ(cab.xp, hud.xp);
    EXPECT_EQ(cab.result.result, hud.result.result);
    EXPECT_EQ(cab.result.stars, hud.result.stars);
    EXPECT_EQ(cab.result.coins, hud.result.coins);
    EXPECT_EQ(cab.result.stationsServed, hud.result.stationsServed);
    EXPECT_GT(hud.mostTouches, 0);
    if (c.tapsNothing) {
      EXPECT_EQ(cab.mostTouches, 0) << "the cab's hands touched the screen";
    }
  }
}

}  // namespace
}  // namespace levels_testing
