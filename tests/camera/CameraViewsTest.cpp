// The level-run manager's camera operations working the rig: the camera button,
// view tags, trackside views and the exit from a long view.
#include <gtest/gtest.h>

#include <engine/tween/TweenSystem.h>

#include "CameraFixture.h"
#include "level/run/GamePlayManager.h"
#include "level/run/LevelEnabler.h"
#include "train/TrainMovementScript.h"

namespace {
using camera_testing::kStep;

// BuildLevel reads camera(), so a scene from the base fixture must already exist: each test calls
// BuildScene or BuildPlayingScene first, directly or through StartPlaying. The level object
// carries both the enabler, which is given the camera's object, and the manager that the tests
// drive.
class CameraViewsTest : public camera_testing::CameraTest {
 protected:
  void BuildLevel() {
    engine::Object& level = engine::Object::Create("LevelManager");
    level.AddComponent<LevelEnabler>().Camera_manager = &camera().gameObject();
    manager = &level.AddComponent<GamePlayManager>();
  }
  // Leaves the manager on tag 0, the free view. The tests below count button presses from here:
  // the first press gives tag 1, the driver view.
  void StartPlaying() {
    BuildPlayingScene();
    BuildLevel();
    Frames(1, kStep);
    manager->SetCameraBasedOnTag(0);
  }
  engine::Transform* Target() const { return rig->target.get(); }

  GamePlayManager* manager = nullptr;
};

TEST_F(CameraViewsTest, FlyByEndStartsPlay) {
  BuildScene();
  BuildLevel();
  RunFlyBy();
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
}

// The doors open when the train starts and close as the fly-by reaches its last view.
class FlyByDoorsTest : public CameraViewsTest, public ::testing::WithParamInterface<int> {};

// The leaf sits in the first slot of Doors, where open is the negative of the opening distance:
// 1.0 puts it at x = -1. With three views the doors are shut again at x = 0 when the fly-by is
// over; with a single view they are expected to stay open.
TEST_P(FlyByDoorsTest, DoorsCloseOnTheLastOfSeveralViews) {
  const int views = GetParam();
  world().AddSystem(std::make_unique<engine::TweenSystem>());
  BuildScene(views);
  BuildLevel();
  engine::Object& leaf = engine::Object::Create("DoorLeaf", train);
  auto& movement = train->gameObject().AddComponent<TrainMovementScript>();
  movement._CompartmentDoors.push_back(Doors{&leaf, nullptr, nullptr, nullptr});
  movement._fDoorOpenXVal = 1.0f;
  RunFlyBy();
  Frames(30, kStep);  // let the last door move finish
  const float closed = 0.0f, open = -1.0f;
  EXPECT_NEAR(leaf.transform().localPosition().x, views > 1 ? closed : open, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Views, FlyByDoorsTest, ::testing::Values(1, 3));

TEST_F(CameraViewsTest, CameraButtonCyclesFourViews) {
  StartPlaying();
  const std::pair<e_CAMERA_MODE, const char*> cycle[] = {{e_CAMERA_MODE::DriverView, "DriverView"},
                                                         {e_CAMERA_MODE::StationView, "StationViewLeft"},
                                                         {e_CAMERA_MODE::TrainFullView, "TrainFullView"},
                                                         {e_CAMERA_MODE::FreeHandView, "FreeHandDriverView"}};
  // The second round proves the wrap: the fourth press returns to tag 0, and the fifth gives the
  // driver view again. Eight presses therefore end on view 0. The station step expects the left
  // anchor because this test leaves mb_IsStationLeftSide at its starting value.
  for (int round = 0; round < 2; ++round)
    for (const auto& [mode, anchor] : cycle) {
      manager->OnChangeCameraButtonClick();
      EXPECT_EQ(GlobalVariables::mCameraMode, mode);
      EXPECT_EQ(Target(), &Anchor(anchor));
    }
  EXPECT_EQ(manager->iCameraCurrentView, 0);
}

TEST_F(CameraViewsTest, TagsSetModesAndOtherTagsLeaveTheModeAlone) {
  StartPlaying();
  // The side flag is read when tag 2 is applied, so it has to be set before the call.
  manager->mb_IsStationLeftSide = false;
  manager->SetCameraBasedOnTag(2);
  EXPECT_EQ(Target(), &Anchor("StationViewRight"));
  manager->SetCameraBasedOnTag(10);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::CrashView);
  // Tag 7 brings no mode of its own, so the crash view from tag 10 stays. The tag is still
  // recorded as the current view, which means iCameraCurrentView and mCameraMode need not describe
  // the same view.
  manager->SetCameraBasedOnTag(7);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::CrashView);
  EXPECT_EQ(manager->iCameraCurrentView, 7);
}

TEST_F(CameraViewsTest, TracksideViewHoldsTheButtonUntilItsExit) {
  StartPlaying();
  manager->OnChangeCameraButtonClick();  // driver view, tag 1
  // An entry with neither a transform nor a mode still raises isStaticCamera, but the driver view
  // stays in force.
  manager->OnStaticCameraEntry(nullptr, e_CAMERA_MODE::None);
  EXPECT_TRUE(manager->isStaticCamera);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::DriverView);

  // With a transform but no mode, the entry falls back to BridgeView_1 and its anchor. The station
  // anchor is passed so that using the wrong transform would show up in Target().
  manager->OnStaticCameraEntry(&Anchor("StationViewRight"), e_CAMERA_MODE::None);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::BridgeView_1);
  EXPECT_EQ(Target(), &Anchor("BridgeView_1")) << "the volume's own transform is not used";

  manager->OnChangeCameraButtonClick();
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::BridgeView_1);

  // A second entry may replace the first without an exit between them.
  manager->OnStaticCameraEntry(nullptr, e_CAMERA_MODE::BridgeView_3);
  EXPECT_EQ(Target(), &Anchor("BridgeView_3"));

  // One exit is enough after three entries: it goes back to the view of the tag held before them,
  // here tag 1, which the entries and the ignored button press left untouched.
  manager->OnStaticCameraExit();
  EXPECT_FALSE(manager->isStaticCamera);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::DriverView);
  EXPECT_EQ(Target(), &Anchor("DriverView"));
}

TEST_F(CameraViewsTest, LongViewTakesOverFromTheRigAndLeavesTwice) {
  StartPlaying();
  manager->OnChangeCameraButtonClick();  // driver view, tag 1
  // A long view hands the camera to the follow component: the rig is switched off so that the two
  // don't both move it, and Islongview carries the view's number.
  manager->OnStaticCameraEntry(nullptr, e_CAMERA_MODE::smoothfollow2);
  EXPECT_FALSE(rig->enabled());
  EXPECT_EQ(follow->Islongview, 2);
  manager->OnChangeCameraButtonClick();
  EXPECT_EQ(manager->iCameraCurrentView, 1) << "the button waits for the exit";

  // The exit has two stages. The first gives the mode and the rig back at once but puts the follow
  // component on view 4; the second clears Islongview.
  manager->OnStaticCameraExit();
  EXPECT_TRUE(rig->enabled());
  EXPECT_FALSE(manager->isStaticCamera);
  EXPECT_EQ(follow->Islongview, 4) << "eases back under view 4 first";
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::DriverView);
  // 45 steps of 0.02 s make 0.9 s, with view 4 still easing. Ten more make 1.1 s, by which time
  // the second stage has run, so the delay is about one second.
  Frames(45, kStep);
  EXPECT_EQ(follow->Islongview, 4);
  Frames(10, kStep);
  EXPECT_EQ(follow->Islongview, 0);
  EXPECT_TRUE(rig->enabled());
  EXPECT_EQ(manager->iCameraCurrentView, 1);
}

TEST_F(CameraViewsTest, LeavingLongViewFourEndsAtOnce) {
  StartPlaying();
  manager->OnStaticCameraEntry(nullptr, e_CAMERA_MODE::smoothfollow4);
  EXPECT_EQ(follow->Islongview, 4);
  manager->OnStaticCameraExit();
  EXPECT_EQ(follow->Islongview, 0);
  // View 4 is already the easing view, so there is no second stage. A delayed exit left pending
  // here could end a view entered later.
  EXPECT_FALSE(manager->IsInvoking("OnStaticCameraExit"));
  EXPECT_TRUE(rig->enabled());
}

// On the way (the platform far off), the station view stands by the line ahead of the train
// and watches it come; once the train is past, it moves on ahead again.
TEST_F(CameraViewsTest, StationViewFarFromThePlatformWatchesTheTrainFromTheLineAhead) {
  StartPlaying();
  // Both platform anchors are moved away, so the view is far from the platform whichever side is
  // chosen.
  for (const char* name : {"StationViewLeft", "StationViewRight"}) Anchor(name).setPosition({0.0f, 3.0f, 5000.0f});
  const engine::Transform& anchor = Anchor("FreeHandDriverView");
  // The first dot product measures how far ahead of the driver's anchor the camera stands along
  // the line, 70 units give or take one. The second, above 0.99, means the camera looks within
  // about 8 degrees of straight at the anchor.
  const auto check = [&](const char* when) {
    const engine::Vector3 cam = camera().position();
    EXPECT_NEAR(glm::dot(cam - anchor.position(), anchor.forward()), 70.0f, 1.0f) << when;
    EXPECT_GT(glm::dot(camera().forward(), glm::normalize(anchor.position() - cam)), 0.99f) << when;
  };
  SetMode(e_CAMERA_MODE::StationView);
  Frames(1, kStep);
  check("placed");
  // The train covers 60 of the 70 units, so a camera that stays put is now 10 ahead.
  train->setPosition(train->position() + anchor.forward() * 60.0f);  // coming closer: the view stays
  Frames(1, kStep);
  EXPECT_NEAR(glm::dot(camera().position() - anchor.position(), anchor.forward()), 10.0f, 1.0f);
  // Another 40 units would leave the camera 30 behind the anchor, so it has to be placed 70 ahead
  // again.
  train->setPosition(train->position() + anchor.forward() * 40.0f);  // past it
  Frames(1, kStep);
  check("moved on");
  // At the platform the platform's own view serves.
  Anchor("StationViewLeft").setPosition(train->position() + engine::Vector3(-8.0f, 3.0f, 0.0f));
  SetMode(e_CAMERA_MODE::StationView);
  EXPECT_EQ(Target(), &Anchor("StationViewLeft"));
}

// The cab's inside is drawn only while the camera is in the cab.
TEST_F(CameraViewsTest, TheCabsInsideShowsOnlyInTheDriverView) {
  StartPlaying();
  engine::Object& inside = engine::Object::Create("CabInside", Anchor("DriverView").parent());
  // Starts hidden, so the first driver view has to switch it on. The driver view comes twice in
  // the list to check that it also returns after being hidden.
  inside.SetActive(false);
  for (const auto& [mode, shown] : {std::pair{e_CAMERA_MODE::DriverView, true}, {e_CAMERA_MODE::FreeHandView, false},
                                    {e_CAMERA_MODE::DriverView, true}, {e_CAMERA_MODE::TrainFullView, false}}) {
    SetMode(mode);
    EXPECT_EQ(inside.activeSelf(), shown) << ToString(mode);
  }
  // The loop ends in the full view with the inside hidden, so this direct call on the rig must
  // show it by itself.
  rig->SetCameraToStatic(nullptr, e_CAMERA_MODE::DriverView);
  EXPECT_TRUE(inside.activeSelf()) << "a tunnel's cab view";
}

}  // namespace
