// The stand-alone cameras: the orbit camera turned by one finger and zoomed by two, and the
// three follow cameras.
#include <engine/Time.h>
#include <engine/input/Key.h>
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "camera/CameraTouchMovementControl.h"
#include "camera/camerafollow.h"
#include "camera/followTrain.h"
#include "camera/smoothfollowNew.h"

namespace camera_testing {
namespace {

// Drives the orbit camera through simulated touches and keys. Drag, Lift and Pinch each run the
// frames they need, so a test reads the resulting yaw, pitch and field of view straight after the
// call.
class TouchCameraTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    centre = &Place("FreeHandPos", {0.0f, 1.0f, 0.0f});
    engine::Object& eye = engine::Object::Create("Main Camera");
    cam = &eye.AddComponent<engine::Camera>();
    cam->fieldOfView = 50.0f;
    // The orbit keeps the pitch its object already has, so the 30 degrees are set before the first
    // frame.
    eye.transform().setEulerAngles({30.0f, 0.0f, 0.0f});
    orbit = &eye.AddComponent<CameraTouchMovementControl>();
    orbit->_tFreeHandPos = centre;
    orbit->_tDriverView = centre;
    orbit->_tStationView = &Place("StationView", {5.0f, 2.0f, 40.0f}, 90.0f);
    // The targets must be assigned before this frame, which sets up the touch limits and puts the
    // camera at its distance from the centre.
    Frames(1);
  }
  float Yaw() const { return orbit->transform().eulerAngles().y; }
  float Pitch() const { return orbit->transform().eulerAngles().x; }
  // One finger down at from, moved by step each frame for frames frames, left down.
  void Drag(engine::Vector2 from, engine::Vector2 step, int frames) {
    // The finger rests for one frame first, so the camera has a position to measure the first move
    // from.
    input->TouchDown(0, from);
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      // The position is worked out from the start point and not added up, so the finger moves by
      // exactly one step in each frame.
      input->TouchMove(0, from + step * static_cast<float>(i));
      Frames(1);
    }
  }
  // The caller passes the point where the drag ended, as the lift should add no movement: from x =
  // 100, ten steps of 20 end at 300.
  void Lift(engine::Vector2 at) {
    input->TouchUp(0, at);
    Frames(1);
  }
  // Two fingers at a and b, each moved outwards along x by spread pixels a frame.
  void Pinch(engine::Vector2 a, engine::Vector2 b, float spread, int frames) {
    // Fingers 1 and 2 are used, so a pinch does not share an id with Drag's finger 0.
    input->TouchDown(1, a);
    input->TouchDown(2, b);
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      input->TouchMove(1, a - engine::Vector2(spread * static_cast<float>(i), 0.0f));
      input->TouchMove(2, b + engine::Vector2(spread * static_cast<float>(i), 0.0f));
      Frames(1);
    }
    // Both fingers lift where their last move left them. With a spread of 40 over 6 frames each
    // has gone 240 pixels, so 560 and 720 end at 320 and 960, right on the limits of the touch
    // band.
    const engine::Vector2 apart(spread * static_cast<float>(frames), 0.0f);
    input->TouchUp(1, a - apart);
    input->TouchUp(2, b + apart);
    Frames(1);
  }

  engine::Transform* centre = nullptr;
  CameraTouchMovementControl* orbit = nullptr;
};

TEST_F(TouchCameraTest, OrbitsItsCentreAtItsDistanceLookingAtIt) {
  EXPECT_EQ(CameraTouchMovementControl::Instance.get(), orbit);
  // The limits leave out a quarter of the width on each side: 320 and 960 out of 1280 pixels.
  EXPECT_EQ(orbit->touchLeftLimit, 320.0f);
  EXPECT_EQ(orbit->touchRightLimit, 960.0f);
  EXPECT_NEAR(glm::distance(orbit->transform().position(), centre->position()), orbit->distance, 1e-3f);
  EXPECT_NEAR(Pitch(), 30.0f, 1e-3f);
}

TEST_F(TouchCameraTest, DragFromTheOuterQuarterDoesNothingAndFromTheMiddleTurns) {
  // The whole drag runs from 100 to 300 and so stays left of the limit at 320.
  Drag({100.0f, 360.0f}, {20.0f, 0.0f}, 10);
  Lift({300.0f, 360.0f});
  EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);

  Drag({640.0f, 360.0f}, {20.0f, 0.0f}, 1);
  EXPECT_NEAR(Yaw(), 20.0f * orbit->response * 0.95f, 1e-3f) << "the delta times the response, decayed once";
}

TEST_F(TouchCameraTest, TurnGoesOnAfterTheFingerLiftsAndDiesOut) {
  Drag({640.0f, 360.0f}, {20.0f, 10.0f}, 1);
  Lift({660.0f, 370.0f});
  const float yaw = Yaw(), pitch = Pitch();
  Frames(1);
  // Dragging up lowers the pitch, so its step is taken as old minus new to come out positive like
  // the yaw step.
  const float yawStep = Yaw() - yaw, pitchStep = pitch - Pitch();
  Frames(1);
  EXPECT_GT(yawStep, 0.0f);
  // The difference from the start holds both steps, so taking off the first leaves the second; its
  // ratio to the first is the decay per frame, 0.95 for yaw and 0.9 for pitch.
  EXPECT_NEAR((Yaw() - yaw - yawStep) / yawStep, 0.95f, 1e-3f);
  EXPECT_NEAR((pitch - Pitch() - pitchStep) / pitchStep, 0.9f, 1e-3f);
  // After 300 frames 0.95 to that power is about 2e-7, so what is left of the turn is far below
  // the tolerance.
  Frames(300);
  const float settled = Yaw();
  Frames(10);
  EXPECT_NEAR(Yaw(), settled, 1e-3f);
}

TEST_F(TouchCameraTest, PitchStaysBetweenItsLimits) {
  // Eight moves of 60 go from y = 100 to 580, meant to be more than the pitch range allows, so
  // that the limit and not the drag decides the end.
  Drag({640.0f, 100.0f}, {0.0f, 60.0f}, 8);  // up the screen: looks down less
  Lift({640.0f, 580.0f});
  Frames(60);
  EXPECT_NEAR(Pitch(), orbit->yMinLimit, 1e-2f);
  Drag({640.0f, 620.0f}, {0.0f, -60.0f}, 8);
  Lift({640.0f, 140.0f});
  Frames(60);
  EXPECT_NEAR(Pitch(), orbit->yMaxLimit, 1e-2f);
}

TEST_F(TouchCameraTest, FingersMovingApartNarrowTheViewDownToItsLimit) {
  // The gap grows by two pixels a frame, from 80 to 86, enough to narrow the view but not to reach
  // the limit.
  Pinch({600.0f, 360.0f}, {680.0f, 360.0f}, 1.0f, 3);
  EXPECT_LT(cam->fieldOfView, 50.0f);
  EXPECT_EQ(cam->fieldOfView, orbit->fieldOfView);
  Pinch({560.0f, 360.0f}, {720.0f, 360.0f}, 40.0f, 6);
  // The last zoom step fades out over these frames, and the view must still not pass the minimum.
  Frames(60);
  EXPECT_EQ(cam->fieldOfView, orbit->zoomMinimum);
}

TEST_F(TouchCameraTest, PinchWithAFingerOutsideTheBandStartsNoZoomButAnEarlierStepStillDecaysIn) {
  input->TouchDown(1, {600.0f, 360.0f});
  input->TouchDown(2, {680.0f, 360.0f});
  Frames(1);
  // The gap grows from 80 to 100 pixels; moving apart gives a negative step, which is added to the
  // field of view and narrows it.
  input->TouchMove(1, {590.0f, 360.0f});
  input->TouchMove(2, {690.0f, 360.0f});
  Frames(1);
  const float step = orbit->diffInMag, afterZoom = cam->fieldOfView;
  ASSERT_LT(step, 0.0f);
  // Finger 1 is now left of 320 and the gap is 500 pixels. Had this counted as a zoom, the step
  // would have grown instead of shrinking to 0.9 of itself.
  input->TouchMove(1, {200.0f, 360.0f});  // out of the band, far apart
  input->TouchMove(2, {700.0f, 360.0f});
  Frames(1);
  EXPECT_FALSE(orbit->isMultiTouchEnabled);
  EXPECT_NEAR(orbit->diffInMag, step * 0.9f, 1e-5f) << "the wide move itself is no zoom";
  EXPECT_NEAR(cam->fieldOfView, afterZoom + step * 0.9f, 1e-4f) << "the earlier step decays into the view";
}

TEST_F(TouchCameraTest, FixedViewsSitOnTheirTargetWithAFieldOfViewOfSixty) {
  orbit->eCAMERAMODE = CameraTouchMovementControl::CAMERA_MODE::StationView;
  // Setting the mode is followed by this call, which applies it; the next frame then moves the
  // camera to the target.
  orbit->OnChangeCameraButtonClick();
  Frames(1);
  EXPECT_EQ(orbit->transform().position(), engine::Vector3(5.0f, 2.0f, 40.0f));
  EXPECT_EQ(cam->fieldOfView, 60.0f);
  Drag({640.0f, 360.0f}, {30.0f, 0.0f}, 3);
  EXPECT_EQ(orbit->transform().position(), engine::Vector3(5.0f, 2.0f, 40.0f)) << "no turning on a fixed view";

  orbit->eCAMERAMODE = CameraTouchMovementControl::CAMERA_MODE::FreeHand;
  orbit->OnChangeCameraButtonClick();
  EXPECT_EQ(orbit->target.get(), centre);
}

TEST_F(TouchCameraTest, KeysWAndSMoveTheCentreAlongTheWorldsZ) {
  input->KeyDown(engine::Key::W);
  // The centre moves 0.1 a frame: ten frames of W bring it to z = 1.0 and five of S back to 0.5.
  // The frame after each release must add nothing.
  Frames(10);
  input->KeyUp(engine::Key::W);
  Frames(1);
  EXPECT_NEAR(centre->position().z, 1.0f, 1e-4f);
  input->KeyDown(engine::Key::S);
  Frames(5);
  input->KeyUp(engine::Key::S);
  Frames(1);
  EXPECT_NEAR(centre->position().z, 0.5f, 1e-4f);
}

class FollowCamerasTest : public CameraTest {
 protected:
  // The target faces along x, so a camera that took behind to mean the world's z would end up in
  // the wrong place.
  engine::Transform& Target() { return Place("Target", {0.0f, 0.0f, 0.0f}, 90.0f); }
};

TEST_F(FollowCamerasTest, SmoothFollowEasesToItsPlaceBehindTheTargetAndTurnsToIt) {
  engine::Transform& target = Target();
  engine::Object& eye = engine::Object::Create("Eye");
  eye.transform().setPosition({0.0f, 10.0f, 10.0f});
  auto& follow = eye.AddComponent<smoothfollowNew>();
  follow.target = &target;
  const engine::Vector3 behind = target.TransformPoint({0.0f, follow.height, -follow.distance});
  Frames(1);
  // This is the share of the way covered in one default frame of 1/60 s, held to at most 1 so that
  // strong damping cannot overshoot.
  const float k = std::clamp(follow.damping * (1.0f / 60.0f), 0.0f, 1.0f);
  EXPECT_NEAR(glm::distance(eye.transform().position(), glm::mix(engine::Vector3(0, 10, 10), behind, k)), 0.0f, 1e-4f);
  Frames(240);
  EXPECT_NEAR(glm::distance(eye.transform().position(), behind), 0.0f, 1e-3f);
  EXPECT_GT(glm::dot(eye.transform().forward(), glm::normalize(target.position() - behind)), 0.999f);

  follow.followBehind = false;
  follow.smoothRotation = false;
  Frames(1);
  // The eye has moved in this frame as well, so the direction is measured from where it stands now
  // and not from the earlier place behind the target.
  EXPECT_GT(glm::dot(eye.transform().forward(), glm::normalize(target.position() - eye.transform().position())),
            0.9999f)
      << "turned at once";
}

TEST_F(FollowCamerasTest, CameraFollowGlidesToTheTargetsPoseEveryPhysicsStep) {
  engine::Transform& target = Target();
  target.setPosition({10.0f, 0.0f, 0.0f});
  engine::Object& eye = engine::Object::Create("Eye");
  auto& follow = eye.AddComponent<camerafollow>();
  follow.target = &target;
  Frames(1, kStep);
  // One step covers smoothing * kStep of the 10 units between the eye and the target.
  EXPECT_NEAR(eye.transform().position().x, 10.0f * follow.smoothing * kStep, 1e-4f);
  Frames(200, kStep);
  EXPECT_NEAR(eye.transform().position().x, 10.0f, 1e-3f);
  // The eye takes over the target's own direction; it does not turn to look at it.
  EXPECT_GT(glm::dot(eye.transform().forward(), target.forward()), 0.9999f);
}

TEST_F(FollowCamerasTest, FollowTrainKeepsTenBehindAlongZAtItsOwnHeight) {
  engine::Object& train = engine::Object::Create("Train");
  train.transform().setPosition({4.0f, 1.0f, 50.0f});
  engine::Object& eye = engine::Object::Create("Eye");
  eye.transform().setPosition({0.0f, 6.0f, 0.0f});
  eye.AddComponent<followTrain>().Mytrain = &train;
  Frames(1, kStep);
  // The goal is z = 50 - 10 = 40, and one step covers 10 * 0.02 = 0.2 of the way, so z becomes 8.
  EXPECT_NEAR(eye.transform().position().z, 40.0f * 10.0f * kStep, 1e-3f);
  Frames(200, kStep);
  // x follows the train to 4 while y stays at the eye's own 6, although the train is at height 1.
  EXPECT_NEAR(glm::distance(eye.transform().position(), engine::Vector3(4.0f, 6.0f, 40.0f)), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace camera_testing
