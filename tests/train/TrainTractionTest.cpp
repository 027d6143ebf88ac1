#include <gtest/gtest.h>

#include "train/TrainTraction.h"

namespace train_test {
namespace {

// A train of 20 t whose engine car with its wheels weighs 11 t, drive constant 32000.
const TrainTraction kTrain(32000.0f, 20000.0f, 11000.0f);

TEST(TrainTractionTest, PullIsTheStartingEffortUntilThePowerRunsOut) {
  const float start = 32000.0f * TrainTraction::kStartPullPerUnit;
  const float power = 32000.0f * TrainTraction::kWattsPerUnit;
  ASSERT_FLOAT_EQ(kTrain.startingPull(), start);
  struct Case {
    float demand, speed, pull;
  };
  for (const Case c : {
           Case{0.0f, 0.0f, 0.0f},                                     // idle pulls nothing
           Case{-1.0f, 5.0f, 0.0f},                                    // the brake's demand
           Case{0.05f, 0.0f, start},                                   // any notch gets a train away
           Case{3.0f, 0.0f, start},
           Case{3.0f, 20.0f, power / 20.0f},                           // then the power over the speed
           Case{1.5f, 20.0f, 0.5f * power / 20.0f},                    // the lever's travel sets the power
           Case{0.05f, 20.0f, TrainTraction::kLeastShare * power / 20.0f},  // its first notch has a floor
           Case{6.0f, 20.0f, power / 20.0f},                           // nothing past the lever's top
           Case{3.0f, -20.0f, power / 20.0f},                          // either way along the line
       })
    EXPECT_FLOAT_EQ(kTrain.Pull(c.demand, c.speed), c.pull) << c.demand << " at " << c.speed;
}

TEST(TrainTractionTest, StartingEffortIsHeldToWhatTheDrivenWheelsCanGrip) {
  const TrainTraction light(148000.0f, 42000.0f, 11000.0f);
  EXPECT_FLOAT_EQ(light.startingPull(), 11000.0f * TrainTraction::kGravity * TrainTraction::kAdhesion);
  EXPECT_GT(light.power(), kTrain.power());
}

TEST(TrainTractionTest, ResistanceIsGentleAndGrowsWithSpeedWhileTheBrakeIsSteady) {
  EXPECT_FLOAT_EQ(kTrain.Resistance(0.0f), 20000.0f * TrainTraction::kRolling);
  EXPECT_GT(kTrain.Resistance(30.0f), kTrain.Resistance(20.0f));
  // Coasting at 20 m/s loses far less than a tenth of what the brake takes.
  EXPECT_LT(kTrain.Resistance(20.0f), 0.1f * kTrain.BrakeForce());
  EXPECT_FLOAT_EQ(kTrain.BrakeForce(), 20000.0f * TrainTraction::kBrakeDeceleration);
}

}  // namespace
}  // namespace train_test
