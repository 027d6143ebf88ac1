#pragma once
#include <memory>
#include <vector>

#include <engine/Object.h>
#include <engine/physics/Rigidbody.h>
#include <engine/physics/SphereCollider.h>
#include <engine/tween/TweenSystem.h>

#include "support/WorldFixture.h"
#include "train/TrainMovementScript.h"
#include "train/TrialDriver.h"

namespace train_test {

// The run a test drives the train in: its state and platform side, and what the train told it.
struct TestRun : TrialDriver {
  bool stationOnLeft = true;
  int stationStops = 0;
  std::vector<int> speedLimits;
  bool StationOnLeft() const override { return stationOnLeft; }
  void OnStationStop() override { ++stationStops; }
  void SetSpeedLimit(int limit) override { speedLimits.push_back(limit); }
};

// A drive on free-floating wheel bodies (no gravity, no track, no level): the wheels keep
// whatever velocity a test gives them, so the speed value and the torque arithmetic can be
// checked step by step. Root / Car / Wheels / Wheel_i, as a built train has it. The test is
// at the controls (drive->controls) and says what state the run is in (run.state).
class DriveTest : public testing_support::WorldTest {
 protected:
  static constexpr float kStep = 0.02f;
  static constexpr int kTorque = 1000;

  explicit DriveTest(int wheels = 4) {
    world().AddSystem(std::make_unique<engine::TweenSystem>());
    root = &engine::Object::Create("Train");
    drive = &root->AddComponent<TrainMovementScript>();
    drive->SetDriver(&run);
    car = &engine::Object::Create("Engine", &root->transform());
    carBody = &car->AddComponent<engine::Rigidbody>();
    carBody->setUseGravity(false);
    engine::Object& holder = engine::Object::Create("Wheels", &car->transform());
    for (int i = 0; i < wheels; ++i) {
      engine::Object& w = engine::Object::Create("Wheel_" + std::to_string(i), &holder.transform());
      w.transform().setLocalPosition({static_cast<float>(i) * 3.0f, 0, 0});
      w.AddComponent<engine::SphereCollider>();
      auto& rb = w.AddComponent<engine::Rigidbody>();
      rb.setUseGravity(false);
      rb.setAngularDrag(0.0f);
      rb.setMaxAngularVelocity(1e6f);
      drive->_WheelRigidBodys.emplace_back(&rb);
    }
    drive->_EngineRigidBody = carBody;
    drive->_iConstantForMoveVelocity = kTorque;
    drive->_fMaxSpeedOfTrain = 100.0f;
    Steps(1);  // first frame: lights, doors, limit
  }

  void Steps(int n) { Frames(n, kStep); }
  engine::Rigidbody& wheel(size_t i) const { return *drive->_WheelRigidBodys[i]; }
  // Gives wheel 0 a velocity whose squared length is q.
  void SetLeadSquaredSpeed(float q) { wheel(0).setVelocity({0, 0, std::sqrt(q)}); }
  // Steps once with wheel 0 at speed value `value` (q = 5 * value + 2).
  void StepAtSpeedValue(float value) {
    SetLeadSquaredSpeed(5.0f * value + 2.0f);
    Steps(1);
  }
  // The drive's value after n approaches from `from` at `rate`, as the drive computes it.
  static float Approached(float from, float target, float rate, int n) {
    for (int i = 0; i < n; ++i) from += (target - from) * std::clamp(rate * kStep, 0.0f, 1.0f);
    return from;
  }

  TestRun run;
  engine::Object* root = nullptr;
  engine::Object* car = nullptr;
  engine::Rigidbody* carBody = nullptr;
  TrainMovementScript* drive = nullptr;
};

}  // namespace train_test
