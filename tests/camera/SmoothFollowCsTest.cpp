/*
 * Checks the long-view camera: when it finds the train, when it leaves the camera alone, where it
 * places it and how each view eases its parameters. The train is only found two seconds into the
 * scene, so most tests run 110 steps of 0.02 s before they measure. Tests that measure placement
 * or easing switch the rig off first, leaving one component to move the camera. The angle is
 * static and outlives a component, so the easing test sets it before its measured frame.
 */
#include "camera/SmoothFollowCs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <engine/SceneManager.h>
#include <engine/platform/WorldSetup.h>

#include "CameraFixture.h"

namespace {
using camera_testing::kStep;
using engine::Vector3;

class SmoothFollowTest : public camera_testing::CameraTest {};

TEST_F(SmoothFollowTest, FollowsTheTrainTwoSecondsAfterStart) {
  BuildScene();
  follow->distance = 7.0f;
  Frames(1, kStep);
  // The first frame keeps the starting distance as the normal one, so distance has to be set
  // before any frame runs.
  EXPECT_FLOAT_EQ(follow->Normaldistance, 7.0f);
  Frames(95, kStep);  // 1.92 s
  EXPECT_FALSE(follow->player);
  Frames(10, kStep);
  EXPECT_EQ(follow->player.get(), train) << "the parent of the driver seat's parent";
}

TEST_F(SmoothFollowTest, FindsNoTrainInTheMenu) {
  engine::SceneManager::Register("MenuScene", [] { return true; });
  engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf("MenuScene"));
  BuildScene();
  // Three seconds, well past the moment when a train would have been found in a level.
  Frames(150, kStep);
  EXPECT_FALSE(follow->player);
}

TEST_F(SmoothFollowTest, DoesNothingWithoutALongView) {
  BuildScene();
  Frames(110, kStep);
  // Without a player the camera would stay still anyway, and the checks below would prove nothing.
  ASSERT_TRUE(follow->player);
  GlobalVariables::mGameState = eGAME_STATE::GamePlay;
  GlobalVariables::mCameraMode = e_CAMERA_MODE::LevelCompleteView;  // the rig stays still too
  const Vector3 pos{1.0f, 2.0f, 3.0f};
  camera().setPosition(pos);
  Frames(10, kStep);
  EXPECT_FLOAT_EQ(glm::length(camera().position() - pos), 0.0f);
  EXPECT_FLOAT_EQ(SmoothFollowCs::angle, 20.0f);
}

TEST_F(SmoothFollowTest, PlacesTheCameraBehindThePlayerAtTheAngle) {
  BuildScene();
  Frames(110, kStep);
  rig->setEnabled(false);
  follow->rotationDamping = follow->heightDamping = 1000.0f;  // settle in one frame
  follow->distance = 10.0f;
  follow->height = 4.0f;
  follow->Islongview = 7;  // a view with no parameters of its own: placement only
  Frames(1, kStep);
  // The train faces yaw 90; the long view looks from 20 degrees further round.
  const float yaw = (90.0f + 20.0f) * engine::math::kDeg2Rad;
  const Vector3 p = train->position();
  // At yaw 110 the sine is about 0.94 and the cosine about -0.34, so the camera stands 9.4 units
  // back in x, 3.4 units forward in z and 4 up.
  const Vector3 expected{p.x - 10.0f * std::sin(yaw), p.y + 4.0f, p.z - 10.0f * std::cos(yaw)};
  EXPECT_LT(glm::length(camera().position() - expected), 1e-3f);
  EXPECT_NEAR(camera().eulerAngles().y, 110.0f, 0.05f);
}

// An empty fardistance or height means that the view leaves the value as it was.
struct LongViewCase {
  int view;
  std::optional<float> fardistance, height;
  float distanceGoal;  // with Fardistance 40 and Normaldistance 3 before the frame
  float angleGoal;
  float rate;
};

class LongViewTest : public SmoothFollowTest, public ::testing::WithParamInterface<LongViewCase> {};

TEST_P(LongViewTest, EasesTheParametersOfTheView) {
  const LongViewCase& c = GetParam();
  BuildScene();
  Frames(110, kStep);
  rig->setEnabled(false);
  follow->Fardistance = 40.0f;
  follow->Normaldistance = 3.0f;
  follow->distance = 1.0f;
  follow->height = 2.0f;
  SmoothFollowCs::angle = 20.0f;
  follow->Islongview = c.view;
  const float dt = 0.1f;
  Frames(1, dt);

  // Fardistance and height jump to their values, while distance and angle cover only the share t
  // of the way. For view 3, t is 0.1 * 0.5 = 0.05, so distance goes from 1 to 8.45 and angle from
  // 20 to 21.
  const float t = dt * c.rate;
  EXPECT_FLOAT_EQ(follow->Fardistance, c.fardistance.value_or(40.0f));
  EXPECT_FLOAT_EQ(follow->height, c.height.value_or(2.0f));
  EXPECT_NEAR(follow->distance, 1.0f + (c.distanceGoal - 1.0f) * t, 1e-4f);
  EXPECT_NEAR(SmoothFollowCs::angle, 20.0f + (c.angleGoal - 20.0f) * t, 1e-4f);
}

// Views 2, 3, 5 and 6 aim at 1.5 times Fardistance, for example 1.5 * 50 = 75; view 6 uses the 40
// already there. View 1 aims at Fardistance itself, and view 4 at Normaldistance, 3.
INSTANTIATE_TEST_SUITE_P(Views, LongViewTest,
                         ::testing::Values(LongViewCase{1, 10.0f, 100.0f, 10.0f, 10.0f, 1.0f},
                                           LongViewCase{2, 50.0f, 10.0f, 75.0f, 10.0f, 1.0f},
                                           LongViewCase{3, 100.0f, 150.0f, 150.0f, 40.0f, 0.5f},
                                           LongViewCase{4, 80.0f, 5.0f, 3.0f, 20.0f, 1.0f},
                                           LongViewCase{5, 25.0f, 30.0f, 37.5f, 10.0f, 1.0f},
                                           LongViewCase{6, std::nullopt, std::nullopt, 60.0f, 10.0f, 1.0f}));

}  // namespace
