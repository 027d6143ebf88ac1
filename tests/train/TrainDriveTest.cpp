#include <gtest/gtest.h>

#include <engine/World.h>

#include "train/TrainMovementScript.h"
#include "train/TrainTrial.h"

namespace train_test {
namespace {

constexpr double kStart = 160.0;  // the front of the train on the test track's first straight

const TrackDescription& TestTrack() {
  static const TrackDescription track =
      TrackDescription::Load(std::string(RAILRUN_CONTENT_DIR) + "/tracks/TestTrack.json").value();
  return track;
}

const TrainDescription& Train(int number) {
  static const std::vector<TrainDescription> trains =
      TrainDescription::LoadAll(std::string(RAILRUN_CONTENT_DIR) + "/trains");
  // Numbers start at 1, indices at 0. at() throws for a number outside the list, including 0,
  // which wraps to a huge index.
  return trains.at(static_cast<size_t>(number - 1));
}

class TrainDriveTest : public ::testing::TestWithParam<int> {};

// Full throttle to the cap, hold it through curves and up the gradient, brake to a frozen
// stop, then back up.
TEST_P(TrainDriveTest, ReachesAndHoldsItsCapStopsFrozenAndReversesOnTheRails) {
  const TrainDescription& d = Train(GetParam());
  engine::World world;
  TrainTrial trial(world, TestTrack(), d, kStart);
  const TrainTrial::Report r = trial.RunToCapStopAndReverse(8.0, 10.0);
  // A negative time means the event never happened, so the checks that depend on it are not worth
  // running.
  ASSERT_GE(r.capTime, 0.0) << "never reached " << d.maxSpeedOfTrain;
  EXPECT_LT(r.capTime, 60.0);
  EXPECT_GE(r.holdMin, d.maxSpeedOfTrain - 2.0f);
  // With a top speed of 100 the held speed must stay between 98 and 103.
  EXPECT_LE(r.holdMax, d.maxSpeedOfTrain + 3.0f);
  ASSERT_GE(r.brakeTime, 0.0) << "never froze";
  EXPECT_TRUE(r.frozenStill);
  EXPECT_TRUE(r.backedUp);
  EXPECT_LE(r.reverseMax, 12.0f);  // backing up is held near speed value 5
  EXPECT_FALSE(r.worst.derailed) << "lateral " << r.worst.worstLateral << " vertical " << r.worst.worstVertical;
  EXPECT_LT(r.worst.worstLateral, TrainTrial::kDerailDistance / 4);
}

TEST_P(TrainDriveTest, ThrownSwitchTakesItOntoTheBranchAtTopSpeed) {
  const TrainDescription& d = Train(GetParam());
  engine::World world;
  TrainTrial trial(world, TestTrack(), d, kStart);
  const TrainTrial::Report r = trial.RunOntoBranch("Switch1", 200.0);
  EXPECT_TRUE(r.onBranch);
  EXPECT_GE(r.switchSpeed, d.maxSpeedOfTrain - 2.0f);
  EXPECT_FALSE(r.worst.derailed) << "lateral " << r.worst.worstLateral << " vertical " << r.worst.worstVertical;
  EXPECT_LT(r.worst.worstLateral, TrainTrial::kDerailDistance / 2);
}

// What a driver feels: away within two seconds at a low notch, a long run up to the top speed,
// coasting that barely slows, and a brake that builds up and holds to the stop without a creep.
TEST_P(TrainDriveTest, MovesOffAtOnceCoastsOnAndStopsCleanly) {
  const TrainDescription& d = Train(GetParam());
  engine::World world;
  TrainTrial t(world, TestTrack(), d, kStart);
  t.Step(25);
  auto seconds = [&](double limit, auto keepGoing) {
    double time = 0.0;
    for (; time < limit && keepGoing(); time += t.fixedStep()) t.Step();
    return time;
  };
  t.Throttle(0.3f);
  EXPECT_LE(seconds(5.0, [&] { return t.speed() < 1.0f; }), 2.0) << "the read-out shows movement";
  t.Throttle(3.0f);
  const double toTop = seconds(60.0, [&] { return t.speed() < d.maxSpeedOfTrain; });
  EXPECT_GT(toTop, 12.0);
  EXPECT_LT(toTop, 35.0);
  t.Throttle(0.0f);
  const float top = t.speed();
  t.Step(500);  // 10 s of coasting
  EXPECT_LT(t.speed(), top);
  EXPECT_GT(t.speed(), 0.8f * top);
  // Brake: the first half second slows less than a later one, and the last stretch is short.
  t.Brake(true);
  const float v0 = t.ForwardVelocity();
  t.Step(25);
  const float v1 = t.ForwardVelocity();
  t.Step(100);
  const float v2 = t.ForwardVelocity();
  t.Step(25);
  const float v3 = t.ForwardVelocity();
  EXPECT_LT(v0 - v1, v2 - v3);
  EXPECT_GT((v2 - v3) / 0.5f, 1.0f) << "m/s² once built up";
  seconds(60.0, [&] { return t.speed() > 10.0f; });
  EXPECT_LT(seconds(10.0, [&] { return !t.frozen(); }), 3.0) << "from speed value 10 to the stop";
  EXPECT_TRUE(t.frozen());
}

// The end of Range is exclusive, so this covers trains 1 to 10.
INSTANTIATE_TEST_SUITE_P(AllTrains, TrainDriveTest, ::testing::Range(1, 11));

TEST(TrainDeterminismTest, SameInputsGiveTheSameSpeedsStepForStep) {
  auto run = [] {
    engine::World world;
    TrainTrial trial(world, TestTrack(), Train(10), kStart);
    TrainTrial::Report r = trial.RunToCapStopAndReverse(2.0, 3.0);
    // Adds the final torque value to the speeds, so the drive's inner state is compared as well.
    r.speeds.push_back(trial.drive()._fTrainMoveVelocity);
    return r.speeds;
  };
  const std::vector<float> first = run(), second = run();
  // Keeps two empty or very short recordings from passing as equal.
  ASSERT_GT(first.size(), 1000u);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace train_test
