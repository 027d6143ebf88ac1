// The desktop keys on a theme scene's real head-up display: each works its control through a
// touch on it, so the control's own rules (and the tutorial's locks) apply.
#include <engine/Application.h>
#include <engine/SceneManager.h>
#include <engine/input/Key.h>
#include <engine/ui/Slider.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/WorldSetup.h>
#include <gtest/gtest.h>

#include "core/GlobalVariables.h"
#include "level/GamePlayManager.h"
#include "level/HornCheckScript.h"
#include "level/LevelEnabler.h"
#include "level/ThemeScene.h"
#include "support/UiWorldTest.h"

namespace {
using engine::Key;

class KeyboardControlsTest : public testing_support::UiWorldTest {
 protected:
  // Level 3 has no tutorial chain; level 1 opens on the camera hint.
  void Play(int level) {
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    ThemeScene::RegisterAll();
    GlobalVariables::iCurrentLevel = level;
    ASSERT_TRUE(engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf("DesertTheme_Oil")));
    Frames(2);
    GamePlayManager::Instance->StartGamePlayAfterInitialCameraPos();
    Frames(1);
  }
  void Hold(Key key, int frames) {
    input().KeyDown(key);
    Frames(frames);
  }
  void Release(Key key) {
    input().KeyUp(key);
    Frames(3);
  }
  void Press(Key key) {
    input().KeyDown(key);
    input().KeyUp(key);
    Frames(3);
  }
  GamePlayManager& run() { return *GamePlayManager::Instance; }
  float throttle() { return run()._gAccelSlider->value(); }
};

TEST_F(KeyboardControlsTest, HeldKeysHoldTheBrakeTheHornAndTheSwitchLever) {
  Play(3);
  Hold(Key::Space, 3);
  EXPECT_TRUE(run().mb_IsBreak());
  Release(Key::Space);
  EXPECT_FALSE(run().mb_IsBreak());

  auto* horn =
      engine::Object::Find("GamePlayUICanvas")->transform().Find("Horn")->gameObject().GetComponent<HornCheckScript>();
  Hold(Key::H, 3);
  EXPECT_TRUE(horn->isHornClick);
  Release(Key::H);
  EXPECT_FALSE(horn->isHornClick);

  for (const auto& [key, value] : {std::pair{Key::Right, 1.0f}, std::pair{Key::Left, -1.0f}}) {
    Hold(key, 3);
    EXPECT_NEAR(run()._gDirectionChangeSlider->value(), value, 0.01f);
    Release(key);
    EXPECT_EQ(run()._gDirectionChangeSlider->value(), 0.0f) << "the lever springs back when let go";
  }
}

TEST_F(KeyboardControlsTest, TheThrottleMovesWhileItsKeyIsHeldAndStaysWhereItIsLeft) {
  Play(3);
  ASSERT_EQ(throttle(), 0.0f);
  Hold(Key::W, 60);  // a second at 0.8 of the lever's range a second
  Release(Key::W);
  const float up = throttle();
  EXPECT_NEAR(up, 0.8f * 3.0f, 0.25f);
  Frames(30);
  EXPECT_EQ(throttle(), up);
  EXPECT_EQ(run().f_DiffInSpeed(), up) << "the demand follows the lever";
  Hold(Key::Down, 30);
  Release(Key::Down);
  EXPECT_NEAR(throttle(), up - 0.4f * 3.0f, 0.25f);
  Hold(Key::S, 120);
  Release(Key::S);
  EXPECT_EQ(throttle(), 0.0f);
}

TEST_F(KeyboardControlsTest, KeysTapTheirButtons) {
  Play(3);
  Press(Key::C);
  EXPECT_EQ(run().iCameraCurrentView, 1);
  Press(Key::L);
  EXPECT_TRUE(run().isLightsOn);
  Press(Key::R);
  EXPECT_EQ(LevelEnabler::TrainDirection(), -1);
  Press(Key::P);
  Frames(60);
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::Pause);
  Press(Key::P);
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay) << "P again resumes";
}

TEST_F(KeyboardControlsTest, TheTutorialLocksKeysAsItLocksTheControls) {
  Play(1);
  ASSERT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::CameraButton);
  Hold(Key::Space, 3);
  EXPECT_FALSE(run().mb_IsBreak()) << "the camera hint lets only the camera button work";
  Release(Key::Space);
  Press(Key::P);
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
  Press(Key::C);
  EXPECT_EQ(GlobalVariables::mInsSubState, e_INSTRUCTION_STATE::CameraDriverMode);
}

}  // namespace
