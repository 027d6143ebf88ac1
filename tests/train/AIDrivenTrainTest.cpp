#include <gtest/gtest.h>

#include <engine/Object.h>
#include <engine/physics/Rigidbody.h>
#include <engine/physics/SphereCollider.h>

#include "support/WorldFixture.h"
#include "track/RailProfile.h"
#include "train/TrainBuilder.h"
#include "train/TrainCollisionHandler.h"
#include "train/TrainMovementScript.h"
#include "train/TrainWheelsScript.h"
#include "train/Train_ai.h"

namespace train_test {
namespace {

// An AI train on free-floating wheels (no gravity, no track), parked as the builder leaves
// one: its wheel bodies held and its drive switched off. The second wheel is turned a quarter
// about the vertical, so that its own axle is the world's z.
class TrainAiTest : public testing_support::WorldTest {
 protected:
  static constexpr int kTorque = 40;
  static constexpr float kStep = 0.02f;
  static constexpr float kMass = 2.0f, kRadius = 0.5f;

  TrainAiTest() {
    engine::Object& root = engine::Object::Create("AIDrivenTrain");
    ai = &root.AddComponent<Train_ai>();
    ai->setEnabled(false);
    ai->_iConstantForMoveVelocity = kTorque;
    for (int i = 0; i < 2; ++i) {
      engine::Object& w = engine::Object::Create("Wheel_" + std::to_string(i), &root.transform());
      w.transform().setPosition({static_cast<float>(i) * 3.0f, 0, 0});
      if (i == 1) w.transform().setEulerAngles({0, 90, 0});
      w.AddComponent<engine::SphereCollider>().setRadius(kRadius);
      auto& rb = w.AddComponent<engine::Rigidbody>();
      rb.setMass(kMass);
      rb.setUseGravity(false);
      rb.setAngularDrag(0.0f);
      rb.setMaxAngularVelocity(1e6f);
      rb.setIsKinematic(true);
      ai->_WheelRigidBodys.emplace_back(&rb);
    }
  }
  engine::Rigidbody& wheel(size_t i) const { return *ai->_WheelRigidBodys[i]; }
  // The spin a wheel gains from the train's torque over n physics steps.
  static float SpinAfterSteps(int n) { return n * kTorque * kStep / (0.4f * kMass * kRadius * kRadius); }

  Train_ai* ai = nullptr;
};

TEST_F(TrainAiTest, StandsParkedUntilSwitchedOnAndComesAliveHalfASecondLater) {
  Frames(120, kStep);
  EXPECT_TRUE(wheel(0).isKinematic());
  EXPECT_EQ(wheel(0).angularVelocity(), engine::Vector3(0.0f)) << "no torque while switched off";

  ai->setEnabled(true);
  Frames(24, kStep);  // 0.48 s
  EXPECT_TRUE(wheel(0).isKinematic()) << "still parked";
  EXPECT_EQ(wheel(0).angularVelocity(), engine::Vector3(0.0f));
  Frames(2, kStep);
  EXPECT_FALSE(wheel(0).isKinematic());
  EXPECT_FALSE(wheel(1).isKinematic());
}

// Each wheel is pushed about its own axle by the train's torque, every physics step, with
// nothing capping it; a wheel of the list that has gone is skipped.
TEST_F(TrainAiTest, PushesEachWheelAboutItsOwnAxleEveryPhysicsStep) {
  ai->_WheelRigidBodys.emplace_back(nullptr);
  ai->setEnabled(true);
  Frames(26, kStep);  // alive from here
  const engine::Vector3 before0 = wheel(0).angularVelocity(), before1 = wheel(1).angularVelocity();
  Frames(50, kStep);
  const float expected = SpinAfterSteps(50);
  EXPECT_NEAR(wheel(0).angularVelocity().x - before0.x, expected, expected * 1e-3f);
  EXPECT_NEAR(wheel(1).angularVelocity().z - before1.z, -expected, expected * 1e-3f) << "about its own axle";
  EXPECT_NEAR(wheel(1).angularVelocity().x, 0.0f, 1e-3f);
}

// What the wheels get depends on the game time that passed, not on how many frames showed it
// nor on a hold of the game's time in between.
TEST_F(TrainAiTest, FramesAndHeldTimeDoNotChangeThePush) {
  ai->setEnabled(true);
  Frames(26, kStep);
  const float start = wheel(0).angularVelocity().x;
  Frames(30, 1.0f / 30.0f);  // one second at 30 frames a second
  world().setTimeScale(0.0f);
  Frames(300, 1.0f / 60.0f);  // five seconds under a popup
  world().setTimeScale(1.0f);
  Frames(120, 1.0f / 120.0f);  // one more at 120
  EXPECT_NEAR(wheel(0).angularVelocity().x - start, SpinAfterSteps(100), SpinAfterSteps(100) * 0.02f);
}

class TrainBuilderAITest : public testing_support::WorldTest {};

TEST_F(TrainBuilderAITest, MakesTheSameCarsWithNothingOfThePlayersTrain) {
  TrainDescription d;
  d.wagons = 3;
  constexpr int kTorque = 3000;
  constexpr float kTopSpeed = 15.0f;
  engine::Object& train = TrainBuilder::BuildAI(d, kTorque, kTopSpeed);
  EXPECT_EQ(train.name(), "AIDrivenTrain");
  EXPECT_EQ(train.transform().childCount(), 4);
  EXPECT_EQ(train.GetComponentInChildren<TrainMovementScript>(true), nullptr);
  EXPECT_TRUE(train.GetComponentsInChildren<TrainCollisionHandler>(true).empty());
  EXPECT_TRUE(train.GetComponentsInChildren<TrainWheelsScript>(true).empty());
  EXPECT_EQ(TrainMovementScript::Instance.get(), nullptr);

  const Train_ai* ai = train.GetComponent<Train_ai>();
  ASSERT_NE(ai, nullptr);
  EXPECT_FALSE(ai->enabled());
  EXPECT_EQ(ai->_iConstantForMoveVelocity, kTorque);
  ASSERT_EQ(ai->_WheelRigidBodys.size(), 2 * d.locomotive.axles.size()) << "the locomotive's wheels are driven";
  for (const auto& w : ai->_WheelRigidBodys)
    EXPECT_EQ(w->transform().parent()->parent()->gameObject().name(), "Engine");

  // Its resistance balances the wheels' pull at the top speed.
  const auto bodies = train.GetComponentsInChildren<engine::Rigidbody>(true);
  float mass = 0.0f;
  for (const engine::Rigidbody* b : bodies) mass += b->mass();
  const float pull =
      static_cast<float>(ai->_WheelRigidBodys.size()) * kTorque / RailProfile::RollingRadius(d.locomotive.wheelRadius);
  for (const engine::Rigidbody* b : bodies) {
    EXPECT_NEAR(b->drag() * mass * kTopSpeed, pull, pull * 1e-4f);
    EXPECT_TRUE(b->isKinematic()) << "parked";
  }
  for (const auto& w : ai->_WheelRigidBodys) EXPECT_FLOAT_EQ(w->maxAngularVelocity(), TrainWheelsScript::kMaxSpin);
}

}  // namespace
}  // namespace train_test
