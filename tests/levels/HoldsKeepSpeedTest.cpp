/*
 * Runs the whole game headless and checks that a page which stops time hands the train back at the
 * speed it had. The autopilot brings the train above 30 and is switched off; then one page is
 * opened, held for a while and closed by a click on its button. The level, the chosen train and
 * the game state are static, so they are shared by the cases and set or checked in each.
 */
#include <gtest/gtest.h>

#include <functional>

#include <engine/SceneManager.h>
#include <engine/Time.h>
#include <engine/input/InputSystem.h>
#include <engine/platform/Runner.h>
#include <engine/platform/WorldSetup.h>

#include "core/ClickEventManager.h"
#include "core/GlobalVariables.h"
#include "level/input/Autopilot.h"
#include "level/run/GamePlayManager.h"
#include "support/HeadlessGame.h"
#include "support/WorldFixture.h"
#include "train/TrainMovementScript.h"

namespace levels_testing {
namespace {

// Each page that stops time while the train runs: how it opens, the state it holds the run
// in, and how it closes.
struct Hold {
  const char* name;
  std::function<void()> open;
  eGAME_STATE state;
  const char* close;
};

void Click(const char* button) { ClickEventManager::CheckGUIClick(button, nullptr); }

// The autopilot gets the train going, then lets go (its hands stay where they are) so that
// it answers no hint itself.
class GetsGoing : public engine::InputSource {
 public:
  void Poll(engine::InputSystem& input) override {
    if (on) pilot.Poll(input);
  }
  Autopilot pilot;
  bool on = true;
};

class HoldsKeepSpeedTest : public testing_support::WorldTest, public ::testing::WithParamInterface<Hold> {
 protected:
  void SetUp() override {
    runner_ = testing_support::StartHeadlessGame(world(), RAILRUN_CONTENT_DIR);
    auto source = std::make_unique<GetsGoing>();
    // The input system takes ownership of the source, so the test keeps a plain pointer to switch
    // it off later.
    driver_ = source.get();
    engine::InputSystem::Current()->AddSource(std::move(source));
  }
  // Counts unscaled time, because scaled time stands still during a hold and the loop would not
  // end. The condition is asked after each frame; false means the time ran out, which is also the
  // result when no condition is given.
  bool RunFor(double seconds, const std::function<bool()>& done = [] { return false; }) {
    const double end = world().unscaledTime() + seconds;
    while (world().unscaledTime() < end) {
      world().Frame(1.0f / 60.0f);
      if (done()) return true;
    }
    return false;
  }
  std::unique_ptr<engine::Runner> runner_;
  GetsGoing* driver_ = nullptr;
};

TEST_P(HoldsKeepSpeedTest, TheTrainRunsOnAtTheSpeedItHad) {
  const Hold& hold = GetParam();
  GlobalVariables::iCurrentLevel = 2;
  GlobalVariables::i_CurrentTrainSelected = 0;
  engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf("SnowTheme_Oil"));
  ASSERT_TRUE(RunFor(120.0, [] {
    const TrainMovementScript* t = TrainMovementScript::Instance.get();
    // With the brake released, the speed is not already falling for a reason of its own when it is
    // noted.
    return GlobalVariables::mGameState == eGAME_STATE::GamePlay && t && t->m_fTrainSpeed > 30.0f &&
           !t->controls.brake;
  }));
  driver_->on = false;
  const float before = TrainMovementScript::Instance->m_fTrainSpeed;
  hold.open();
  RunFor(1.5);
  EXPECT_EQ(GlobalVariables::mGameState, hold.state);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "time stands still";
  Click(hold.close);
  ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
  RunFor(0.1);
  // Allows a loss of 3: from 31 the train must still do 28 after the 0.1 s, where a train stopped
  // by the hold would be near 0.
  EXPECT_GE(TrainMovementScript::Instance->m_fTrainSpeed, before - 3.0f) << "was " << before;
}

INSTANTIATE_TEST_SUITE_P(
    EveryHold, HoldsKeepSpeedTest,
    ::testing::Values(Hold{"Pause", [] { Click("PauseButton"); }, eGAME_STATE::Pause, "Resume"},
                      Hold{"Exit", [] { Click("BackKeyButton"); }, eGAME_STATE::ExitPopUp, "PlayOn"},
                      Hold{"Hint",
                           [] { GamePlayManager::Instance->SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE::Horn); },
                           eGAME_STATE::Instruction, "InsOkButton"}),
    [](const ::testing::TestParamInfo<Hold>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace levels_testing
