#include <gtest/gtest.h>

#include <engine/Application.h>
#include <engine/SceneManager.h>
#include <engine/input/InputSystem.h>
#include <engine/input/ScriptedInputSource.h>
#include <engine/render/Runner.h>

#include "GamePlayFixture.h"
#include "core/GlobalVariables.h"
#include "level/LevelEnabler.h"
#include "level/ThemeScene.h"

namespace level_testing {
namespace {

// Drives "Level1" through the on-screen controls, as a player's fingers would: the
// fly-in, the camera hints of the first level, the throttle pushed up, then the brake.
class ScriptedRunTest : public LevelTest {
 protected:
  void SetUp() override {
    engine::Application::setContentPath(RAILRUN_CONTENT_DIR);
    engine::Application::setHeadless(true);
    ThemeScene::RegisterAll();
    engine::Runner::Options headless;
    headless.headless = true;
    runner_ = std::make_unique<engine::Runner>(headless);
    runner_->Start(world());
  }
  void Play(const std::string& script) {
    engine::InputSystem::Current()->AddSource(std::make_unique<engine::ScriptedInputSource>(script, "run"));
    world().LoadSceneNow(engine::SceneManager::BuildIndexOf("DesertTheme_Oil"));
  }
  // Runs frames until the given unscaled game time.
  void Until(double seconds) {
    while (world().unscaledTime() < seconds) world().Frame(1.0f / 60.0f);
  }
  std::unique_ptr<engine::Runner> runner_;
};

TEST_F(ScriptedRunTest, FromTheFlyInToSpeedAndBackToAStop) {
  // Throttle at the bottom right (x 1112-1232, y 40-420), brake at the bottom left.
  Play("3.8 tap CameraButton\n"
       "4.0 tap CameraButton\n"
       "4.5 down 1 1172 60\n"
       "4.6 move 1 1172 250\n"
       "4.7 move 1 1172 400\n"
       "4.8 up 1 1172 400\n"
       "8.0 down 2 140 130\n"
       "9.0 up 2 140 130\n");
  Until(1.0);
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::InitialDelay);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::InitialView);
  Until(3.7);
  ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
  EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::CameraButton);
  Until(4.2);
  // Two camera presses walk the first level's camera hints.
  EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::TimeForLevels);
  EXPECT_EQ(GamePlayManager::Instance->iCameraCurrentView, 0);
  // The hint overlay with its OK button belongs to the tutorial; end the hints here.
  GamePlayManager::Instance->ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);

  Until(5.0);
  GamePlayManager& gm = *GamePlayManager::Instance;
  EXPECT_GT(gm.f_DiffInSpeed, 2.5f);
  EXPECT_FALSE(gm.mb_IsBreak);
  Until(8.5);
  EXPECT_TRUE(gm.mb_IsBreak);
  EXPECT_EQ(gm.f_DiffInSpeed, 0.0f);  // the throttle went back to 0 with the brake
  EXPECT_EQ(gm._gAccelSlider->value(), 0.0f);
  Until(9.2);
  EXPECT_FALSE(gm.mb_IsBreak);
  EXPECT_EQ(LevelEnabler::TrainDirection, 1);
}

}  // namespace
}  // namespace level_testing
