// The gameplay views of a train set to reverse: the free view turns round over the train to
// look the way it goes, and the cab view looks back from the last car.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CameraFixture.h"
#include "train/TrainMovementScript.h"

namespace {
using camera_testing::kStep;
using engine::Vector3;

class ReverseChaseTest : public camera_testing::CameraTest {
 protected:
  // The fixture's train faces yaw 90 (along +x); its tail is 20 units behind its front.
  void StartPlaying() {
    BuildScene();
    camera_testing::Place("RearFreeHandView", {0.0f, 1.0f, -20.0f}, 180.0f, train);
    camera_testing::Place("RearDriverView", {0.0f, 2.0f, -21.0f}, 180.0f, train);
    drive = &train->gameObject().AddComponent<TrainMovementScript>();
    Frames(8, kStep);
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
  }
  void SetDirection(int direction) { drive->controls.direction = direction; }

  // The camera's horizontal view direction against the train's heading: 1 ahead, -1 back.
  float LookAlongTrain() {
    Vector3 look = camera().forward();
    look.y = 0.0f;
    return glm::dot(glm::normalize(look), train->forward());
  }
  // Where the camera is along the train, from its front (negative: towards the tail).
  float AlongTrain() { return glm::dot(camera().position() - train->position(), train->forward()); }

  // Runs `seconds` of steps and returns the largest turn of the view in one step, in degrees;
  // it also fails if the camera jumps or goes wide of the train on the way.
  float Run(float seconds) {
    float largest = 0.0f;
    for (int n = 0; n < static_cast<int>(seconds / kStep + 0.5f); ++n) {
      const Vector3 look = camera().forward(), at = camera().position();
      Frames(1, kStep);
      const float cosTurn = std::clamp(glm::dot(look, camera().forward()), -1.0f, 1.0f);
      largest = std::max(largest, std::acos(cosTurn) * engine::math::kRad2Deg);
      EXPECT_LT(glm::length(camera().position() - at), 2.0f) << "the camera jumped at step " << n;
      const Vector3 off = camera().position() - train->position();
      EXPECT_LT(std::abs(glm::dot(off, glm::cross(train->forward(), Vector3(0, 1, 0)))), 6.0f)
          << "the camera swung wide of the line at step " << n;
    }
    return largest;
  }

  TrainMovementScript* drive = nullptr;
};

TEST_F(ReverseChaseTest, FreeViewTurnsRoundSmoothlyForEachChangeOfDirection) {
  StartPlaying();
  SetMode(e_CAMERA_MODE::FreeHandView);
  rig->rotationOffSet = Vector3(0.0f);
  Frames(150, kStep);
  EXPECT_GT(LookAlongTrain(), 0.9f) << "forward, the view looks ahead of the engine";
  EXPECT_GT(AlongTrain(), -12.0f);

  SetDirection(-1);
  Run(0.5f);
  EXPECT_LT(std::abs(LookAlongTrain()), 0.9f) << "half a second in, the view is turning";
  EXPECT_GT(camera().position().y, train->position().y + 5.0f) << "it rises over the train as it turns";
  EXPECT_LT(Run(1.5f), 8.0f) << "no step turns the view sharply";
  EXPECT_LT(LookAlongTrain(), -0.9f) << "reversing, the view looks back past the tail";
  EXPECT_LT(AlongTrain(), -8.0f) << "from over the last car";
  EXPECT_GT(AlongTrain(), -20.0f) << "the last car stays in the picture";
  EXPECT_FLOAT_EQ(rig->ReverseTurn(), 1.0f);

  SetDirection(1);
  EXPECT_LT(Run(2.0f), 8.0f);
  EXPECT_GT(LookAlongTrain(), 0.9f) << "set forward again, the view looks ahead";
  EXPECT_EQ(rig->target.get(), &Anchor("FreeHandDriverView"));
}

TEST_F(ReverseChaseTest, FreeViewEnteredWhileReversingFacesBackAtOnce) {
  StartPlaying();
  SetDirection(-1);
  SetMode(e_CAMERA_MODE::StationView);
  Frames(25, kStep);
  SetMode(e_CAMERA_MODE::FreeHandView);
  EXPECT_FLOAT_EQ(rig->ReverseTurn(), 1.0f) << "no turn round after a stop in reverse";
}

TEST_F(ReverseChaseTest, CabViewLooksBackFromTheLastCarWhileReversing) {
  StartPlaying();
  SetMode(e_CAMERA_MODE::DriverView);
  Frames(2, kStep);
  EXPECT_EQ(rig->target.get(), &Anchor("DriverView"));
  SetDirection(-1);
  Frames(2, kStep);
  EXPECT_EQ(rig->target.get(), &Anchor("RearDriverView"));
  EXPECT_LT(LookAlongTrain(), -0.99f);
  SetDirection(1);
  Frames(2, kStep);
  EXPECT_EQ(rig->target.get(), &Anchor("DriverView"));
  EXPECT_GT(LookAlongTrain(), 0.99f);
}

TEST_F(ReverseChaseTest, WithoutTailAnchorsTheFreeViewStaysAhead) {
  BuildPlayingScene();
  drive = &train->gameObject().AddComponent<TrainMovementScript>();
  SetMode(e_CAMERA_MODE::FreeHandView);
  rig->rotationOffSet = Vector3(0.0f);
  SetDirection(-1);
  Frames(100, kStep);
  EXPECT_GT(LookAlongTrain(), 0.9f);
  EXPECT_FLOAT_EQ(rig->ReverseTurn(), 0.0f);
}

}  // namespace
