/*
 * Checks how a train turns its controls into wheel torque, brake share, freeze flags, lights and
 * door movement. A typical test sets the controls, takes one or more physics steps at a chosen
 * speed value, then reads the drive's fields and the spin of the wheels. Expected torques are
 * worked out from the drive's own traction model and rate constants, so retuning those constants
 * doesn't break the tests. Torque, brake share and the freeze carry over from step to step, so the
 * order of steps inside a test matters. The door tests run frames instead and compare leaf
 * positions.
 */
#include <gtest/gtest.h>

#include <engine/physics/BoxCollider.h>

#include "train/DriveFixture.h"

namespace train_test {
namespace {

using engine::Vector3;

// The speed value is a whole number in steps of five squared units: 224 / 5 = 44.8 gives 44, and
// 900, which is 30 units/s, gives 180. The vector {2, 2, 1} has squared length 9 and gives 1; its
// rooted length, 3, would give 0.
TEST(SpeedValueTest, SquaredLengthTruncatedThenDividedByFive) {
  struct Case {
    float q;
    float value;
  };
  for (const Case c : {Case{0.0f, 0}, Case{4.9f, 0}, Case{4.99f, 0}, Case{5.0f, 1}, Case{5.1f, 1}, Case{9.99f, 1},
                       Case{10.0f, 2}, Case{100.0f, 20}, Case{224.0f, 44}, Case{900.0f, 180}}) {
    const float v = TrainMovementScript::SpeedValue({0, 0, std::sqrt(c.q)});
    EXPECT_EQ(v, c.value) << c.q;
    EXPECT_EQ(v, std::floor(v)) << c.q;
  }
  // All three components count, none of them is rooted.
  EXPECT_EQ(TrainMovementScript::SpeedValue({2, 2, 1}), 1.0f);
  // Squaring drops the sign: 100 / 5 = 20 whichever way the train rolls.
  EXPECT_EQ(TrainMovementScript::SpeedValue({-10, 0, 0}), 20.0f);
}

class DriveArithmeticTest : public DriveTest {
 protected:
  // The pull the drive aims at, as torque on each of the four wheels of radius 0.5.
  float PullPerWheel(float demand) const {
    // Reads wheel 0's velocity at the moment of the call, so call it after the step whose target
    // it should match. Force times radius is torque, shared by four wheels: a pull of 800 gives
    // 800 * 0.5 / 4 = 100 on each.
    return drive->Traction().Pull(demand, glm::length(wheel(0).velocity())) * 0.5f / 4.0f;
  }
};

TEST_F(DriveArithmeticTest, FirstFrameTurnsLightsOffAndSetsLimitTen) {
  EXPECT_EQ(drive->m_iSpeedLimiterValue, 10);
  // Comparing the whole list also shows that the limit was told a single time.
  EXPECT_EQ(run.speedLimits, std::vector<int>{10}) << "the run is told, to show it";
  EXPECT_EQ(TrainMovementScript::Instance.get(), drive);
}

TEST_F(DriveArithmeticTest, DriveTorqueBuildsUpOncePerStepTowardsThePullAtThisSpeed) {
  drive->controls.throttle = 1.0f;
  for (float value : {0.0f, 10.0f, 60.0f}) {
    // Cleared on each pass so that the growth seen below is that of one step from zero, not what
    // an earlier speed left behind.
    drive->_fTrainMoveVelocity = 0.0f;
    StepAtSpeedValue(value);
    const float target = PullPerWheel(1.0f);
    EXPECT_FLOAT_EQ(drive->fTrainMaximumTorque, target) << value;
    EXPECT_FLOAT_EQ(drive->dragSpeed, TrainMovementScript::kTorqueRate) << value;
    EXPECT_FLOAT_EQ(drive->_fTrainMoveVelocity, Approached(0.0f, target, TrainMovementScript::kTorqueRate, 1))
        << value;
  }
  // Within a second the torque is nearly all there: the train moves off at once.
  drive->_fTrainMoveVelocity = 0.0f;
  for (int i = 0; i < 50; ++i) StepAtSpeedValue(10.0f);
  EXPECT_GT(drive->_fTrainMoveVelocity, 0.9f * drive->fTrainMaximumTorque);
}

TEST_F(DriveArithmeticTest, EveryDrivenWheelGetsTheSameTorque) {
  drive->controls.throttle = 1.0f;
  drive->_fTrainMoveVelocity = 0.0f;
  StepAtSpeedValue(10);
  // Torque about x changes each wheel's spin by torque * dt / inertia; inertia is equal.
  const float inertia = 0.4f * 0.5f * 0.5f;  // unit sphere of radius 0.5, mass 1
  // The inertia comes to 0.1, so a wheel gains ten times torque * kStep. The whole spin is
  // compared, not a change in it, which holds because the wheels start this step at rest.
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(wheel(i).angularVelocity().x, drive->_fTrainMoveVelocity * kStep / inertia, 1e-4f) << i;
}

TEST_F(DriveArithmeticTest, NoThrottleMeansNoCapAndNoForwardTorque) {
  drive->controls.throttle = 0.0f;
  // A large torque left from earlier driving. It fades over several steps, yet must not reach the
  // wheels meanwhile: with the cap at 0, a speed value of 0 is not below the cap.
  drive->_fTrainMoveVelocity = 300.0f;
  for (int i = 0; i < 3; ++i) StepAtSpeedValue(0);
  EXPECT_EQ(drive->currentMaxSpeed, 0.0f);
  EXPECT_LT(drive->_fTrainMoveVelocity, 300.0f);  // still approaching its target of 0
  EXPECT_FLOAT_EQ(glm::length(wheel(0).angularVelocity()), 0.0f);
}

// The cap is 100 times the throttle and stays at 100 from throttle 1 upwards, so 0.5 gives 50. The
// pull is asked for with the raw throttle, so 3 and 1 share a cap but not a target torque.
TEST_F(DriveArithmeticTest, ThrottleAboveOneRaisesThePullButNotTheCap) {
  drive->controls.throttle = 3.0f;
  StepAtSpeedValue(80);
  EXPECT_FLOAT_EQ(drive->currentMaxSpeed, 100.0f);
  EXPECT_FLOAT_EQ(drive->fTrainMaximumTorque, PullPerWheel(3.0f));
  drive->controls.throttle = 1.0f;
  StepAtSpeedValue(80);
  EXPECT_FLOAT_EQ(drive->currentMaxSpeed, 100.0f);
  EXPECT_FLOAT_EQ(drive->fTrainMaximumTorque, PullPerWheel(1.0f));
  drive->controls.throttle = 0.5f;
  StepAtSpeedValue(10);
  EXPECT_FLOAT_EQ(drive->currentMaxSpeed, 50.0f);
}

TEST_F(DriveArithmeticTest, TorqueStopsAtTheCap) {
  drive->controls.throttle = 0.5f;  // cap 50
  // The comparison with the cap is strict: at exactly 50 there is no torque, at 49 there is.
  StepAtSpeedValue(50);
  EXPECT_FLOAT_EQ(glm::length(wheel(0).angularVelocity()), 0.0f);
  StepAtSpeedValue(49);
  EXPECT_GT(wheel(0).angularVelocity().x, 0.0f);
}

TEST_F(DriveArithmeticTest, ReverseRatesAndWhereTheTorqueApplies) {
  drive->controls.direction = -1;
  drive->controls.throttle = 1.0f;
  // An odd rate that differs from the 5 and 10 expected below, so finding it after the step proves
  // that nothing wrote to it.
  drive->dragSpeed = 0.0002f;
  StepAtSpeedValue(1);  // exactly 1 without ReverseDone: the stored rate stays
  EXPECT_FLOAT_EQ(drive->dragSpeed, 0.0002f);
  // In reverse the target torque is half of what the same throttle gives going forward.
  EXPECT_FLOAT_EQ(drive->fTrainMaximumTorque, 0.5f * PullPerWheel(1.0f));
  StepAtSpeedValue(2);
  EXPECT_FLOAT_EQ(drive->dragSpeed, 5.0f);
  drive->controls.reverseDone = true;
  // With reverseDone set, the rate is 10 instead of the 5 it had just before.
  StepAtSpeedValue(4);
  EXPECT_FLOAT_EQ(drive->dragSpeed, 10.0f);
  // Once reversing, torque only below speed value 5, pushing backwards.
  const float before = wheel(0).angularVelocity().x;
  StepAtSpeedValue(4);
  EXPECT_LT(wheel(0).angularVelocity().x, before);
  const float at5 = wheel(0).angularVelocity().x;
  // At 5 the push has ended. The spin gained backwards by the step at 4, before - at5, is the
  // yardstick: this step may change the spin by less than a tenth of that.
  StepAtSpeedValue(5);
  // Only rolling resistance is left, far less than the drive's push.
  EXPECT_LT(std::fabs(wheel(0).angularVelocity().x - at5), 0.1f * (before - at5));
}

TEST_F(DriveArithmeticTest, BrakeBuildsUpAgainstTheSpinWhateverTheDirectionAndReleaseStartsTheDriveAfresh) {
  drive->controls.throttle = 1.0f;
  // Torque left over from driving, which the brake has to clear to zero in its first step.
  drive->_fTrainMoveVelocity = 400.0f;
  for (int direction : {1, -1}) {
    for (float spin : {8.0f, -8.0f}) {
      drive->controls.direction = direction;
      drive->controls.brake = false;
      // Each pass must begin with a released step. It empties the brake share, so the share after
      // one braked step can be compared with one step of growth from 0 towards 1.
      StepAtSpeedValue(30);  // released: nothing built up
      EXPECT_EQ(drive->brakeShare(), 0.0f);
      drive->controls.brake = true;
      // Set after the released step, whose drive torque would otherwise alter the starting spin.
      for (int i = 0; i < 4; ++i) wheel(i).setAngularVelocity({spin, 0, 0});
      StepAtSpeedValue(30);
      EXPECT_FLOAT_EQ(drive->_fTrainMoveVelocity, 0.0f);
      EXPECT_FLOAT_EQ(drive->brakeShare(), Approached(0.0f, 1.0f, TrainMovementScript::kBrakeBuildRate, 1));
      EXPECT_LT(std::fabs(wheel(0).angularVelocity().x), std::fabs(spin)) << direction << " " << spin;
      // A positive product means that the spin has kept its sign.
      EXPECT_GT(wheel(0).angularVelocity().x * spin, 0.0f) << "slowed, not turned back";
    }
  }
  // Held, it builds up to the full brake within a couple of seconds.
  for (int i = 0; i < 100; ++i) StepAtSpeedValue(30);
  EXPECT_GT(drive->brakeShare(), 0.94f);
  drive->controls.direction = 1;
  drive->controls.brake = false;
  // Braking cleared the torque, so the first released step climbs from 0 and not from the torque
  // held before the brake. Direction is put back to 1 first because the loop ends on -1.
  StepAtSpeedValue(30);
  EXPECT_FLOAT_EQ(drive->_fTrainMoveVelocity,
                  Approached(0.0f, drive->fTrainMaximumTorque, TrainMovementScript::kTorqueRate, 1));
}

TEST_F(DriveArithmeticTest, BrakedToZeroFreezesNextStepAndStaysFrozenUntilTheThrottleIsTouched) {
  drive->controls.brake = true;
  StepAtSpeedValue(3);
  EXPECT_FALSE(TrainMovementScript::InfreezeState);
  // Squared speed 4 is 2 units/s, which still truncates to speed value 0, so a braked train is
  // frozen while it creeps.
  SetLeadSquaredSpeed(4.0f);  // speed value 0
  Steps(1);
  EXPECT_TRUE(TrainMovementScript::InfreezeState);
  EXPECT_TRUE(carBody->isKinematic());
  drive->controls.brake = false;
  Steps(10);
  EXPECT_TRUE(TrainMovementScript::InfreezeState);
  EXPECT_TRUE(carBody->isKinematic());
  // Releasing the brake did not thaw the train in ten steps; this call does. It is made directly
  // here instead of by moving the throttle.
  drive->UnfreezeeTrain();
  EXPECT_FALSE(TrainMovementScript::InfreezeState);
  EXPECT_FALSE(carBody->isKinematic());
}

TEST_F(DriveArithmeticTest, OutsideGamePlaySpeedAndFreezeWorkWithoutDrive) {
  drive->controls.throttle = 1.0f;
  drive->controls.brake = true;
  StepAtSpeedValue(20);  // the brake is copied while driving
  run.state = eGAME_STATE::Station;
  // Taken after a driven step, then compared exactly: a step in Station must leave the spin
  // untouched, although the speed value is still refreshed.
  const Vector3 spin = wheel(0).angularVelocity();
  StepAtSpeedValue(12);
  EXPECT_EQ(drive->m_fTrainSpeed, 12.0f);
  EXPECT_EQ(wheel(0).angularVelocity(), spin);  // no torque in Station
  // Speed value 0 together with the brake copied during GamePlay is enough to freeze, even though
  // the state is now Station.
  SetLeadSquaredSpeed(1.0f);
  Steps(1);
  EXPECT_TRUE(TrainMovementScript::InfreezeState);
}

TEST_F(DriveArithmeticTest, InitialDelayZeroesTheTorqueAndLatchesConstraintsFree) {
  // Starts from something other than None, so that None further down shows the constraints were
  // lifted.
  carBody->setConstraints(engine::RigidbodyConstraints::FreezeRotation);
  drive->controls.throttle = 1.0f;
  StepAtSpeedValue(10);
  EXPECT_GT(drive->_fTrainMoveVelocity, 0.0f);
  EXPECT_FALSE(drive->ISKinematic);
  run.state = eGAME_STATE::InitialDelay;
  StepAtSpeedValue(10);
  EXPECT_EQ(drive->_fTrainMoveVelocity, 0.0f);
  EXPECT_TRUE(drive->ISKinematic);
  EXPECT_EQ(carBody->constraints(), engine::RigidbodyConstraints::None);
  // One step in another state lowers the flag again.
  run.state = eGAME_STATE::Pause;
  Steps(1);
  EXPECT_FALSE(drive->ISKinematic);
}

TEST_F(DriveArithmeticTest, ObstacleReleasesListedBodiesAndLogsOnlyWhenThereAreSome) {
  testing_support::LogCapture log;
  // The list is still empty here, so the call must stay silent.
  drive->OnCollisionDisableLimits();
  EXPECT_FALSE(log.Contains("Constrains remove"));
  carBody->setConstraints(engine::RigidbodyConstraints::FreezeAll);
  drive->_rigidBodiesToRemoveConsrtrain.emplace_back(carBody);
  drive->OnCollisionDisableLimits();
  EXPECT_EQ(log.Count("Constrains remove"), 1u);
  EXPECT_EQ(carBody->constraints(), engine::RigidbodyConstraints::None);
}

TEST_F(DriveArithmeticTest, StopInsidePlatformIsReportedOnceAndDisablesThePlatform) {
  engine::Object& platform = engine::Object::Create("Platform");
  platform.transform().setPosition({0, 100, 0});
  auto& volume = platform.AddComponent<engine::BoxCollider>();
  volume.setIsTrigger(true);
  auto& handler = car->AddComponent<TrainCollisionHandler>();
  handler.IsEngine = true;
  drive->_scrEngineColliderScript = &handler;
  handler._cCollider = &volume;
  // The arrival is set by hand, so the test doesn't depend on a physical contact with the volume.
  handler.mb_IsStationTriggered = true;
  SetLeadSquaredSpeed(2.25f);  // 1.5 units/s: speed value 0 but still rolling
  Steps(1);
  EXPECT_TRUE(handler.mb_IsStationTriggered);
  // 0.9 units/s. Both speeds have speed value 0, so that value alone can't decide a stop: the
  // limit lies between squared speeds 0.81 and 2.25. The step that reports the stop also clears
  // the flag.
  SetLeadSquaredSpeed(0.81f);
  Steps(1);
  EXPECT_FALSE(handler.mb_IsStationTriggered);
  EXPECT_EQ(run.stationStops, 1);
  EXPECT_FALSE(volume.enabled());
}

TEST_F(DriveArithmeticTest, LightsFollowSetLights) {
  engine::Object& lamp = engine::Object::Create("Lamp", &car->transform());
  auto& light = lamp.AddComponent<engine::Light>();
  drive->_TrainLights.emplace_back(&light);
  drive->SetLights(true);
  EXPECT_TRUE(light.enabled());
  drive->SetLights(false);
  EXPECT_FALSE(light.enabled());
}

class DoorsTest : public DriveTest {
 protected:
  // All four leaves start at (1, 1, 1), and the x and z offsets differ, so a leaf's end position
  // tells which way it moved on each axis.
  DoorsTest() {
    drive->_fDoorOpenXVal = 0.1f;
    drive->_fDoorOpenZVal = 0.5f;
    Doors d;
    for (auto* leaf : {&d._DoorLF, &d._DoorLB, &d._DoorRF, &d._DoorRB}) {
      engine::Object& o = engine::Object::Create("Leaf", &car->transform());
      o.transform().setLocalPosition({1, 1, 1});
      *leaf = &o;
    }
    // The list stores a copy, so the leaves have to be filled in first.
    drive->_CompartmentDoors.push_back(d);
  }
  Vector3 At(const engine::Ref<engine::Object>& leaf) const { return leaf->transform().localPosition(); }
  // 30 frames of 1/50 s make 0.6 s.
  void Wait() { Frames(30, 1.0f / 50.0f); }  // longer than a door movement
};

// Opening takes 0.1 off x on the left side and adds it on the right; the F leaf gains 0.5 in z and
// the B leaf loses it. Targets are counted from where a leaf stands when the call is made, so
// waiting between calls matters.
TEST_F(DoorsTest, PlatformSideLeavesOpenOutAndApartAndCloseBack) {
  const Doors& d = drive->_CompartmentDoors[0];
  run.stationOnLeft = true;
  drive->OpenDoor();
  Wait();
  EXPECT_NEAR(glm::distance(At(d._DoorLF), Vector3(0.9f, 1, 1.5f)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(At(d._DoorLB), Vector3(0.9f, 1, 0.5f)), 0.0f, 1e-4f);
  // Exact, because the side away from the platform must not move at all.
  EXPECT_EQ(At(d._DoorRF), Vector3(1, 1, 1));
  drive->OpenDoor();  // a second opening moves them as far again
  Wait();
  EXPECT_NEAR(glm::distance(At(d._DoorLF), Vector3(0.8f, 1, 2.0f)), 0.0f, 1e-4f);
  drive->CloseDoor();
  drive->CloseDoor();
  Wait();
  // Both closings started from the same place: each target is one step back from it.
  EXPECT_NEAR(glm::distance(At(d._DoorLF), Vector3(0.9f, 1, 1.5f)), 0.0f, 1e-4f);
  // The left leaves stay one step open. The right ones are still at (1, 1, 1), so one opening
  // takes them to x 1.1.
  run.stationOnLeft = false;
  drive->OpenDoor();
  Wait();
  EXPECT_NEAR(glm::distance(At(d._DoorRF), Vector3(1.1f, 1, 1.5f)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(At(d._DoorRB), Vector3(1.1f, 1, 0.5f)), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace train_test
