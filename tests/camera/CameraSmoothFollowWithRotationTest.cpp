/*
 * Drives the camera rig through a small scene and checks which anchor, follow parameters and pose
 * each camera mode gives. Fly-by tests build the scene and count steps with RunFlyBy; most others
 * start from BuildPlayingScene, choose a mode through SetMode or SetCameraToStatic, and then step
 * frames. Each frame is one physics step of 0.02 s, so per-step rates can be checked as exact
 * numbers. The camera mode and game state are static variables shared by the rig and the tests,
 * which is why some tests write them directly. Touches go through the input system and take effect
 * on the next frame.
 */
#include "camera/CameraSmoothFollowWithRotation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <engine/Time.h>
#include <engine/platform/ScreenSetup.h>

#include "CameraFixture.h"

namespace {
using camera_testing::kStep;
using engine::Vector3;

MATCHER_P(NearVec, expected, "") {
  return glm::length(arg - expected) < 1e-3f;
}

class RigTest : public camera_testing::CameraTest {
 protected:
  // Puts a finger down, moves it along the given points (one frame each) and keeps it held.
  void Drag(engine::Vector2 from, const std::vector<engine::Vector2>& path) {
    // The press gets a frame of its own, so the rig sees the touch begin before the first move
    // arrives.
    input->TouchDown(0, from);
    Frames(1, kStep);
    for (const auto& p : path) {
      input->TouchMove(0, p);
      Frames(1, kStep);
    }
  }
  void Release(engine::Vector2 at) {
    input->TouchUp(0, at);
    // The rig handles the release in this frame, so it counts as a step wherever a test follows
    // motion over time.
    Frames(1, kStep);
  }
};

TEST_F(RigTest, FirstFrameOpensTheLevelWithTheFlyBy) {
  // Deliberately wrong starting values, to show that the rig's start overwrites both.
  GlobalVariables::mGameState = eGAME_STATE::GamePlay;
  GlobalVariables::mCameraMode = e_CAMERA_MODE::DriverView;
  BuildScene();
  Frames(1, kStep);
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::InitialDelay);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::InitialView);
  ASSERT_EQ(rig->_arrInitialViewList.size(), 3u);
  // Object names count from 1 and the list from 0, so slot 2 holds Pos3.
  EXPECT_EQ(rig->_arrInitialViewList[2].get(), &Anchor("Pos3"));
  EXPECT_FALSE(rig->_tDriverView) << "anchors are looked up 0.1 s later";
  // Eight frames in total, 0.16 s, which is past the 0.1 s look-up.
  Frames(7, kStep);
  EXPECT_EQ(rig->_tDriverView.get(), &Anchor("DriverView"));
  EXPECT_EQ(rig->_tBridgeView3.get(), &Anchor("BridgeView_3"));
  EXPECT_FALSE(rig->target) << "the fly-by has no target";
}

TEST_F(RigTest, FlyByShowsThreeViewsForOneOneAndAHalfSeconds) {
  BuildScene(3);
  const std::vector<int> steps = RunFlyBy();
  // At 0.02 s a step, 50 steps are one second and 75 are one and a half: only the last view is
  // held longer.
  EXPECT_THAT(steps, ::testing::ElementsAre(50, 50, 75));
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
  EXPECT_EQ(rig->target.get(), &Anchor("FreeHandDriverView"));
  // The hand-over also applies the free view's parameters, of which this distance is one.
  EXPECT_FLOAT_EQ(rig->distance, 10.0f);
}

TEST_F(RigTest, FlyByWithOneViewLastsOneSecond) {
  BuildScene(1);
  const std::vector<int> steps = RunFlyBy();
  EXPECT_THAT(steps, ::testing::ElementsAre(50));
  EXPECT_FLOAT_EQ(rig->mf_TargetTimerForCameraChange, 1.0f) << "the single view is not stretched";
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
}

TEST_F(RigTest, FlyByWithoutAViewCountStillHandsOver) {
  testing_support::LogCapture log;
  BuildScene(0);
  RunFlyBy();
  EXPECT_TRUE(log.Contains("totalInitalViews"));
  // With no views at all the rig still waits one second before the free view takes over.
  EXPECT_EQ(flyBySteps, 50);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
}

TEST_F(RigTest, FlyByDoesNotRunPastItsLastViewWhileTheStateLags) {
  BuildScene(2);
  RunFlyBy();
  // No manager moved the state on; the rig still follows and never restarts the views.
  ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::InitialDelay);
  // Two more seconds, longer than any view is shown, so a restarted fly-by would have changed the
  // mode or the index by now. Index 2 is one past the last of the two views.
  Frames(100, kStep);
  EXPECT_EQ(rig->_icurrentInitialCamera, 2);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
}

TEST_F(RigTest, FarLayersAreCulledAt200) {
  BuildScene();
  // Both are set before the first frame, as the rig fills in the cull distances when it starts.
  // The 55 stands for old values that must not survive, and 900 is what the other layers should
  // fall back to.
  cam->farClipPlane = 900.0f;
  cam->layerCullDistances.fill(55.0f);
  Frames(1, kStep);
  for (int layer = 0; layer < engine::Camera::kLayerCount; ++layer)
    EXPECT_FLOAT_EQ(cam->CullDistanceOf(layer), layer >= 8 && layer <= 11 ? 200.0f : 900.0f) << "layer " << layer;
}

TEST_F(RigTest, DragRectangleComesFromTheScreenSize) {
  // Has to come before the rig's first frame, where the limits are worked out. At this size they
  // are whole numbers: a tenth and eight ninths of the width, an eighth and nine tenths of the
  // height.
  engine::ScreenSetup::SetResolution(1800, 1000);
  BuildScene();
  Frames(1, kStep);
  EXPECT_FLOAT_EQ(rig->XTouchSwipeLowerLimit, 180.0f);
  EXPECT_FLOAT_EQ(rig->XTouchSwipeHighrLimit, 1600.0f);
  EXPECT_FLOAT_EQ(rig->YTouchSwipeLowerLimit, 125.0f);
  EXPECT_FLOAT_EQ(rig->YTouchSwipeHigherLimit, 900.0f);
}

// -1 in a row means "left as it was".
struct PresetCase {
  e_CAMERA_MODE mode;
  // Name of the scene object the mode should follow, looked up through Anchor.
  const char* anchor;
  float distance, height;
  Vector3 offset;
  float rotationDamping, heightDamping;
};

class RigPresetTest : public RigTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(RigPresetTest, ModeSetsItsAnchorAndParameters) {
  const PresetCase& c = GetParam();
  BuildPlayingScene();
  // Fills every parameter with -1 first, so a preset that leaves one alone can be told from one
  // that writes it. TrainFullView, for example, should change only the offset and the target.
  rig->distance = rig->height = rig->rotationDamping = rig->heightDamping = -1.0f;
  rig->rotationOffSet = Vector3(-1.0f);
  SetMode(c.mode);
  EXPECT_EQ(rig->target.get(), &Anchor(c.anchor));
  EXPECT_FLOAT_EQ(rig->distance, c.distance);
  EXPECT_FLOAT_EQ(rig->height, c.height);
  EXPECT_THAT(rig->rotationOffSet, NearVec(c.offset));
  EXPECT_FLOAT_EQ(rig->rotationDamping, c.rotationDamping);
  EXPECT_FLOAT_EQ(rig->heightDamping, c.heightDamping);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, RigPresetTest,
    ::testing::Values(
        PresetCase{e_CAMERA_MODE::FreeHandView, "FreeHandDriverView", 10, 3.5f, {0, 10, 0}, 3, 2},
        PresetCase{e_CAMERA_MODE::DriverView, "DriverView", 1, 0, {0, 0, 0}, 100, 100},
        PresetCase{e_CAMERA_MODE::StationView, "StationViewLeft", 10, 5, {-1, -1, -1}, -1, -1},
        PresetCase{e_CAMERA_MODE::CrashView, "FreeHandDriverView", 5, 5, {0, 0, 0}, 1, 2},
        PresetCase{e_CAMERA_MODE::TrainFullView, "TrainFullView", -1, -1, {0, 0, 0}, -1, -1}));

TEST_F(RigTest, DriverViewSnapsToTheSeat) {
  BuildPlayingScene();
  SetMode(e_CAMERA_MODE::DriverView);
  const engine::Transform& seat = Anchor("DriverView");
  // No frame has run since SetMode, so choosing the mode must itself place the camera on the seat.
  EXPECT_THAT(camera().position(), NearVec(seat.position()));
  // The dot product of two unit quaternions is 1 when they describe the same rotation.
  EXPECT_NEAR(glm::dot(camera().rotation(), seat.rotation()), 1.0f, 1e-4f);
}

TEST_F(RigTest, CrashViewPrefersTheFailedCameraAndOtherwiseCirclesTheFreeViewAnchor) {
  BuildPlayingScene();
  SetMode(e_CAMERA_MODE::CrashView);
  EXPECT_EQ(rig->target.get(), &Anchor("FreeHandDriverView"));
  Frames(4, kStep);
  // Four steps at 0.25 degrees add up to 1, starting from the preset's offset of 0.
  EXPECT_NEAR(rig->rotationOffSet.y, 1.0f, 1e-5f) << "0.25 degrees per step";

  // Added only now, after the rig's look-up at the start, so the second SetMode has to search for
  // it again. Once found, it takes precedence over the free view anchor.
  camera_testing::Place("LevelFailedCameraView", {5.0f, 5.0f, 5.0f});
  SetMode(e_CAMERA_MODE::CrashView);
  EXPECT_EQ(rig->target.get(), &Anchor("LevelFailedCameraView"));
  EXPECT_EQ(rig->_tLevelFailedView.get(), &Anchor("LevelFailedCameraView"));
}

TEST_F(RigTest, StaticPresetsUseTheirOwnAnchor) {
  BuildPlayingScene();
  engine::Transform& unrelated = Anchor("StationViewRight");
  const std::pair<e_CAMERA_MODE, const char*> bridges[] = {{e_CAMERA_MODE::BridgeView_1, "BridgeView_1"},
                                                           {e_CAMERA_MODE::BridgeView_2, "BridgeView_2"},
                                                           {e_CAMERA_MODE::BridgeView_3, "BridgeView_3"}};
  for (const auto& [mode, anchor] : bridges) {
    // A value no bridge preset uses, so the zero expected below proves that the call resets the
    // offset.
    rig->rotationOffSet = Vector3(4.0f);
    // The transform passed in is ignored for bridge views: the target is the anchor belonging to
    // the mode, not StationViewRight.
    rig->SetCameraToStatic(&unrelated, mode);
    EXPECT_EQ(GlobalVariables::mCameraMode, mode);
    EXPECT_EQ(rig->target.get(), &Anchor(anchor));
    EXPECT_FLOAT_EQ(rig->rotationOffSet.y, 0.0f);
    EXPECT_FLOAT_EQ(rig->rotationDamping, 1.0f);
    EXPECT_FLOAT_EQ(rig->heightDamping, 3.0f);
  }

  // The driver view needs no transform either, and moves the camera at once, as SetMode does.
  rig->SetCameraToStatic(nullptr, e_CAMERA_MODE::DriverView);
  EXPECT_EQ(rig->target.get(), &Anchor("DriverView"));
  EXPECT_THAT(camera().position(), NearVec(Anchor("DriverView").position()));

  rig->SetCameraToStatic(&unrelated, e_CAMERA_MODE::FrontView);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FrontView);
  // The target is still the one set by the driver view call above.
  EXPECT_EQ(rig->target.get(), &Anchor("DriverView")) << "other modes change the mode only";
}

TEST_F(RigTest, BridgeViewSitsOnTheAnchorAndTurnsTowardsIt) {
  BuildPlayingScene();
  rig->SetCameraToStatic(nullptr, e_CAMERA_MODE::BridgeView_2);
  // Starting from a known rotation makes the single eased step predictable.
  camera().setRotation(engine::math::Identity());
  Frames(1, kStep);
  const engine::Transform& anchor = Anchor("BridgeView_2");
  EXPECT_THAT(camera().position(), NearVec(anchor.position()));
  // Damping 1 times the 0.02 s step is 2% of the way: the anchor faces yaw 180, so the camera
  // turns 3.6 degrees. The position, by contrast, is taken over in full.
  const engine::Quaternion expected = engine::math::Slerp(engine::math::Identity(), anchor.rotation(), kStep);
  // The absolute value is needed because q and -q are the same rotation.
  EXPECT_NEAR(std::abs(glm::dot(camera().rotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(RigTest, StationAndWholeTrainViewsSitOnTheirAnchor) {
  BuildPlayingScene();
  for (const auto& [mode, anchor] : {std::pair{e_CAMERA_MODE::StationView, "StationViewLeft"},
                                     std::pair{e_CAMERA_MODE::TrainFullView, "TrainFullView"}}) {
    SetMode(mode);
    // Moved far away so that one frame can bring it back only by placing it directly; an eased
    // move would still be well short.
    camera().setPosition({1000.0f, 0.0f, 0.0f});
    Frames(1, kStep);
    EXPECT_THAT(camera().position(), NearVec(Anchor(anchor).position())) << anchor;
    EXPECT_NEAR(std::abs(glm::dot(camera().rotation(), Anchor(anchor).rotation())), 1.0f, 1e-5f) << anchor;
  }
}

TEST_F(RigTest, NoActionInLevelCompleteViewOrInitialViewOutsideTheFlyBy) {
  BuildPlayingScene();
  SetMode(e_CAMERA_MODE::FreeHandView);
  // InitialView moves the camera only during the fly-by. The state here is GamePlay, so it must
  // hold still, just as in LevelCompleteView.
  for (e_CAMERA_MODE mode : {e_CAMERA_MODE::LevelCompleteView, e_CAMERA_MODE::InitialView}) {
    GlobalVariables::mCameraMode = mode;
    const Vector3 pos{3.0f, 4.0f, 5.0f};
    camera().setPosition(pos);
    Frames(10, kStep);
    EXPECT_THAT(camera().position(), NearVec(pos)) << ToString(mode);
  }
}

TEST_F(RigTest, FollowStepOnAKnownCase) {
  BuildPlayingScene();
  SetMode(e_CAMERA_MODE::FreeHandView);
  engine::Transform& anchor = Anchor("FreeHandDriverView");  // on the train, which faces yaw 90
  const Vector3 t = anchor.position();
  // Removes the preset's 10 degree offset, which would otherwise add to the yaw worked out below.
  rig->rotationOffSet = Vector3(0.0f);
  rig->rotationDamping = 5.0f;  // 5 * 0.02: a tenth of the way from yaw 0 to 90
  camera().setPosition(t + Vector3(0.0f, 5.0f, -10.0f));
  camera().LookAt(t);
  Frames(1, kStep);

  // Yaw 9 degrees: behind the target at distance 10, drifting 1% towards the point 10 above it.
  const float s = std::sin(9.0f * engine::math::kDeg2Rad), c = std::cos(9.0f * engine::math::kDeg2Rad);
  // With sin 9 about 0.156 and cos 9 about 0.988, this is 1.56 to the side of the target and 9.88
  // behind it.
  const Vector3 behind = t + Vector3(-10.0f * s, 0.0f, -10.0f * c);
  const Vector3 drifted = behind + (t + Vector3(0.0f, 10.0f, 0.0f) - behind) * 0.01f;
  // Height is eased separately, so the drift above affects only x and z. Rate 2 times 0.02 s
  // closes 4% of the gap: from 5 above the target towards 3.5 gives 4.94.
  const float y = (t.y + 5.0f) + (t.y + 3.5f - (t.y + 5.0f)) * 0.04f;  // height 3.5 at rate 2
  EXPECT_THAT(camera().position(), NearVec(Vector3(drifted.x, y, drifted.z)));
  EXPECT_NEAR(camera().eulerAngles().y, 9.0f, 1e-2f) << "the camera looks at the target";
}

TEST_F(RigTest, FreeViewDragHoldsTheHeightWithinItsLimits) {
  BuildPlayingScene();
  SetMode(e_CAMERA_MODE::FreeHandView);
  Drag({640, 400}, {{640, 300}, {640, 200}});  // down the screen raises the camera
  EXPECT_FLOAT_EQ(rig->height, 10.0f);
  Release({640, 200});
  // A new drag in the opposite direction, long enough to run past the lower limit.
  Drag({640, 200}, {{640, 300}, {640, 450}, {640, 600}});
  EXPECT_FLOAT_EQ(rig->height, 3.5f);
  // The finger is still down but not moving, which must neither lower the camera further nor let
  // it creep back.
  Frames(30, kStep);
  EXPECT_FLOAT_EQ(rig->height, 3.5f);
}

TEST_F(RigTest, FreeViewDragOutsideTheRectangleDoesNothing) {
  BuildPlayingScene();
  SetMode(e_CAMERA_MODE::FreeHandView);
  // Only the starting point lies outside, close to the left edge; the later points are inside. A
  // drag that begins outside is therefore ignored as a whole.
  Drag({20, 400}, {{200, 300}, {640, 200}});
  EXPECT_FALSE(rig->isSingleTouch);
  EXPECT_FLOAT_EQ(rig->rotationOffSet.y, 10.0f);
  EXPECT_FLOAT_EQ(rig->height, 3.5f);
}

TEST_F(RigTest, FreeViewFlickDiesOutByANinthPerStep) {
  BuildPlayingScene();
  SetMode(e_CAMERA_MODE::FreeHandView);
  Drag({600, 400}, {{650, 400}});  // 50 px right: offset 5, applied as 4.5
  // A tenth of 50 px gives 5, and nine tenths of that is applied in the same step, so the offset
  // goes from 10 to 5.5.
  EXPECT_NEAR(rig->rotationOffSet.y, 10.0f - 4.5f, 1e-4f);
  Release({650, 400});
  EXPECT_FALSE(rig->isSingleTouch);
  // Each step turns nine tenths as far as the one before: 4.5 during the drag, 4.05 in the release
  // step, then 3.645 for the first pass of the loop.
  float previousTurn = 4.5f * 0.9f;  // the release step already turned
  for (int i = 0; i < 5; ++i) {
    const float before = rig->rotationOffSet.y;
    Frames(1, kStep);
    const float turn = before - rig->rotationOffSet.y;
    EXPECT_NEAR(turn, previousTurn * 0.9f, 1e-4f);
    previousTurn = turn;
  }
  // A purely sideways drag must leave the tilt alone.
  EXPECT_FLOAT_EQ(rig->rotationOffSet.x, 0.0f);
}

// A sideways drag in pixels and the glance it should give in degrees: one degree per 10 px, held
// within 20 either way. So 150 gives 15, while 300 would give 30 and is cut to 20.
struct GlanceCase {
  float dx;
  float yaw;
};
class RigGlanceTest : public RigTest, public ::testing::WithParamInterface<GlanceCase> {};

TEST_P(RigGlanceTest, DriverGlanceFollowsTheDragWithinTheLimit) {
  BuildPlayingScene();
  SetMode(e_CAMERA_MODE::DriverView);
  Drag({640, 360}, {{640 + GetParam().dx, 360}});
  EXPECT_FLOAT_EQ(rig->rotationOffSet.y, GetParam().yaw);
  // Unlike the yaw, this component is not limited: a 300 px drag leaves 30 here.
  EXPECT_FLOAT_EQ(rig->rotationOffSet.x, GetParam().dx / 10.0f);
  Release({640 + GetParam().dx, 360});
  // The glance returns to straight ahead within the release step, without the fading turn the free
  // view has.
  EXPECT_THAT(rig->rotationOffSet, NearVec(Vector3(0.0f)));
}

INSTANTIATE_TEST_SUITE_P(Glances, RigGlanceTest,
                         ::testing::Values(GlanceCase{300, 20}, GlanceCase{-300, -20}, GlanceCase{150, 15},
                                           GlanceCase{-70, -7}));

TEST_F(RigTest, DriverGlanceIgnoresMovesOutsideTheRectangle) {
  BuildPlayingScene();
  SetMode(e_CAMERA_MODE::DriverView);
  Drag({640, 360}, {{740, 360}, {1250, 360}});  // the second move is past the right edge
  EXPECT_FLOAT_EQ(rig->rotationOffSet.y, 10.0f);
  // The rejected move must not be remembered either, or the next accepted one would be measured
  // from the wrong point. The yaw keeps the 10 degrees earned by the first 100 px.
  EXPECT_EQ(rig->_currentTouchPoint.x, 740.0f);
}

TEST_F(RigTest, FirstTouchTrackingFollowsTouchZero) {
  BuildPlayingScene();
  SetMode(e_CAMERA_MODE::FreeHandView);
  input->TouchDown(0, {100, 100});
  Frames(1, kStep);
  EXPECT_TRUE(rig->_bIsTouch);
  EXPECT_EQ(rig->_touchPhaseInScreen, engine::TouchPhase::Began);
  Frames(1, kStep);  // held still: reported as moved
  EXPECT_EQ(rig->_touchPhaseInScreen, engine::TouchPhase::Moved);
  input->TouchMove(0, {120, 130});
  Frames(1, kStep);
  EXPECT_THAT(rig->_touchPosInScreen, NearVec(Vector3(120, 130, 0)));
  input->TouchUp(0, {125, 135});
  Frames(1, kStep);
  EXPECT_FALSE(rig->_bIsTouch);
  EXPECT_EQ(rig->_touchPhaseInScreen, engine::TouchPhase::Ended);
  // The stored position is that of the release, not of the last move, and the phase and position
  // remain readable after the finger is up.
  EXPECT_THAT(rig->_touchPosInScreen, NearVec(Vector3(125, 135, 0)));
}

TEST_F(RigTest, MissingViewpointKeepsItsSlotAndIsLogged) {
  testing_support::LogCapture log;
  BuildScene(3);
  // Deactivated before the rig's first frame, when the list of views is filled, so the search for
  // Pos2 comes back empty.
  engine::Object::Find("Pos2")->SetActive(false);
  const std::vector<int> steps = RunFlyBy();
  EXPECT_TRUE(log.Contains("Pos2"));
  // The third view keeps the long last slot; had the list closed up around the gap, the timing
  // would have shifted.
  EXPECT_EQ(steps[2], 75);
  // 50 + 50 + 75 steps, the same total as with all three views present.
  EXPECT_EQ(flyBySteps, 175) << "the missing view still takes its second";
}

}  // namespace
