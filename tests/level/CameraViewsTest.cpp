/*
 * Exercises the gameplay manager through its entry points (named button clicks, static camera
 * entry and exit, hint triggers, the end of the fly-in) and reads the outcome from the manager and
 * from the shared GlobalVariables state. Each test starts a level, and those that need a running
 * train call Drive() before they touch a control. Changes that happen after a delay are reached by
 * stepping simulated frames, sixty to the second.
 */
#include <gtest/gtest.h>

#include "GamePlayFixture.h"
#include "camera/CameraSmoothFollowWithRotation.h"
#include "camera/SmoothFollowCs.h"
#include "core/GlobalVariables.h"

namespace level_testing {
namespace {

class CameraViewsTest : public GamePlayTest {};

TEST_F(CameraViewsTest, TagsSetTheirModesAndOthersKeepTheMode) {
  StartLevel();
  // Tag 7 has no mode of its own. It directly follows tag 10, so the CrashView expected for it is
  // the mode the previous row left behind. The tag is stored all the same, so the view number and
  // the mode may disagree.
  const std::pair<int, e_CAMERA_MODE> table[] = {{0, e_CAMERA_MODE::FreeHandView},  {1, e_CAMERA_MODE::DriverView},
                                                 {2, e_CAMERA_MODE::StationView},   {3, e_CAMERA_MODE::TrainFullView},
                                                 {10, e_CAMERA_MODE::CrashView},   {7, e_CAMERA_MODE::CrashView}};
  for (const auto& [tag, mode] : table) {
    gm().SetCameraBasedOnTag(tag);
    EXPECT_EQ(gm().iCameraCurrentView, tag);
    EXPECT_EQ(GlobalVariables::mCameraMode, mode) << "tag " << tag;
  }
}

TEST_F(CameraViewsTest, CameraButtonCyclesFourViews) {
  StartLevel();
  Drive();
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    gm().OnButtonClick("CameraButton");
    seen.push_back(gm().iCameraCurrentView);
  }
  // The run starts on view 0, so five presses give 1, 2, 3, then wrap to 0 and reach 1 again. The
  // last of them leaves the mode of tag 1, DriverView.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::DriverView);
}

TEST_F(CameraViewsTest, CameraButtonIsIgnoredDuringATracksideView) {
  StartLevel();
  Drive();
  gm().SetCameraBasedOnTag(1);
  gm().OnStaticCameraEntry(nullptr, e_CAMERA_MODE::None);
  EXPECT_TRUE(gm().isStaticCamera);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::DriverView);
  // While isStaticCamera is set the press is dropped, not queued: the view is still 1 after the
  // exit, and the next press moves it to 2 rather than 3.
  gm().OnButtonClick("CameraButton");
  EXPECT_EQ(gm().iCameraCurrentView, 1);
  gm().OnStaticCameraExit();
  EXPECT_FALSE(gm().isStaticCamera);
  EXPECT_EQ(gm().iCameraCurrentView, 1);
  gm().OnButtonClick("CameraButton");
  EXPECT_EQ(gm().iCameraCurrentView, 2);
}

TEST_F(CameraViewsTest, LongViewTakesOverAndExitsTwiceASecondApart) {
  engine::Object& cam = engine::Object::Create("Main Camera");
  auto& rig = cam.AddComponent<CameraSmoothFollowWithRotation>();
  auto& longView = cam.AddComponent<SmoothFollowCs>();
  StartLevel();
  Drive();
  gm().SetCameraBasedOnTag(3);
  // This mode hands the camera to the long view: the rotating rig is switched off, and the tag in
  // use is kept in cameraOldTag so the exit can come back to it.
  gm().OnStaticCameraEntry(nullptr, e_CAMERA_MODE::smoothfollow3);
  EXPECT_FALSE(rig.enabled());
  EXPECT_EQ(longView.Islongview, 3);
  EXPECT_EQ(gm().cameraOldTag, 3);
  // The exit works in two steps. The rig and the static flag change back at once, while Islongview
  // goes to 4 for the ease back.
  gm().OnStaticCameraExit();
  EXPECT_TRUE(rig.enabled());
  EXPECT_FALSE(gm().isStaticCamera);
  EXPECT_EQ(longView.Islongview, 4);  // easing back under view 4
  EXPECT_EQ(gm().iCameraCurrentView, 3);
  // 62 frames are about 1.03 s, just past the second step, which clears Islongview and sets the
  // mode that belongs to tag 3.
  Frames(62);
  EXPECT_EQ(longView.Islongview, 0);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::TrainFullView);
}

TEST_F(CameraViewsTest, StaticEntryWithoutAModeUsesTheBridgeOrTheDriverView) {
  engine::Object::Create("Main Camera").AddComponent<CameraSmoothFollowWithRotation>();
  StartLevel();
  Drive();
  gm().OnStaticCameraEntry(nullptr, e_CAMERA_MODE::None);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::DriverView);
  gm().OnStaticCameraExit();
  engine::Object& volume = engine::Object::Create("StaticCameraVolume");
  // With no mode given, the transform decides: null falls back to the driver view, a volume gives
  // the first bridge view. An explicit mode, as in the next entry, wins over the volume.
  gm().OnStaticCameraEntry(&volume.transform(), e_CAMERA_MODE::None);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::BridgeView_1);
  gm().OnStaticCameraEntry(&volume.transform(), e_CAMERA_MODE::BridgeView_3);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::BridgeView_3);
}

TEST_F(CameraViewsTest, LevelOneTutorialTakesTwoCameraPressesToReachTheTimerHint) {
  StartLevel({.level = 1});
  gm().StartGamePlayAfterInitialCameraPos();
  ASSERT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::CameraButton);
  gm().OnButtonClick("Light");  // only the taught control works
  EXPECT_FALSE(gm().isLightsOn);
  gm().OnButtonClick("CameraButton");
  EXPECT_EQ(GlobalVariables::mInsSubState, e_INSTRUCTION_STATE::CameraDriverMode);
  EXPECT_EQ(gm().iCameraCurrentView, 1);
  // Under the hint the second press goes from view 1 straight back to 0, not on to 2 as in the
  // normal cycle, and it also ends the camera hint.
  gm().OnButtonClick("CameraButton");
  EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::TimeForLevels);
  EXPECT_EQ(gm().iCameraCurrentView, 0);
  for (auto next : {e_INSTRUCTION_STATE::SpeedLimit, e_INSTRUCTION_STATE::Speed, e_INSTRUCTION_STATE::XpPoints,
                    e_INSTRUCTION_STATE::Accelration}) {
    gm().OnButtonClick("InsOkButton");
    EXPECT_EQ(GlobalVariables::mInsState, next);
  }
}

TEST_F(CameraViewsTest, OtherLevelsStartWithoutAHint) {
  StartLevel({.level = 2});
  gm().StartGamePlayAfterInitialCameraPos();
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
  EXPECT_FALSE(GamePlayManager::IsInstructionAvlaiable);
}

TEST_F(CameraViewsTest, TriggeredHintStopsTimeAfterAFifthOfASecond) {
  StartLevel({.level = 2});
  Drive();
  // The trigger names a side, but the main state becomes the general ChangeDirection; which side
  // it was survives only in the sub-state.
  gm().SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE::ChangeDirection_Left);
  EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::ChangeDirection);
  EXPECT_EQ(GlobalVariables::mInsSubState, e_INSTRUCTION_STATE::ChangeDirection_Left);
  // 14 frames are about 0.23 s, just enough to pass the fifth of a second after which time scale
  // drops to 0.
  Frames(14);
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::Instruction);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  gm().OnButtonClick("InsOkButton");
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(GamePlayManager::IsInstructionAvlaiable);
}

TEST_F(CameraViewsTest, PauseHoldsTheTrainThenStopsTime) {
  StartLevel({.level = 2});
  Drive();
  // Pausing has two stages. The popup replaces the driving display at once under the Station
  // state, and time stops later; 50 frames, about 0.83 s, are enough to reach the Pause state.
  // Resume has to undo both.
  gm().OnButtonClick("PauseButton");
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::Station);
  EXPECT_TRUE(CanvasShown("PausePopUp"));
  EXPECT_FALSE(CanvasShown("GamePlayUICanvas"));
  Frames(50);
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::Pause);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  gm().OnButtonClick("Resume");
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(CanvasShown("PausePopUp"));
  EXPECT_TRUE(CanvasShown("GamePlayUICanvas"));
}

}  // namespace
}  // namespace level_testing
