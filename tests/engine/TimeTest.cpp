/*
 * Checks how frame lengths become fixed physics steps and how scaled and unscaled time advance.
 * Step() drives the world frame by frame while probes record their callbacks in the journal, and
 * hooks read engine::Time from inside those callbacks, where its values can differ from those seen
 * between frames. The time scale is static state that the tests change while the world runs.
 */
#include <gtest/gtest.h>

#include <engine/Object.h>
#include <engine/System.h>
#include <engine/Time.h>
#include <engine/World.h>
#include <engine/platform/Runner.h>

#include "Probe.h"

namespace engine_tests {
namespace {

using engine::Object;
using engine::Time;

class TimeTest : public JournalTest {};

struct AccumulatorCase {
  float timeScale;
  int frames;
  int expectedSteps;
};

class FixedStepTest : public JournalTest, public testing::WithParamInterface<AccumulatorCase> {};

// One second of 60 frames holds 50 steps of 0.02 s of scaled time.
TEST_P(FixedStepTest, StepsFollowScaledTime) {
  const AccumulatorCase c = GetParam();
  Probe& p = AddProbe(Object::Create("Body"), "body");
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  Time::setTimeScale(c.timeScale);
  // Stays at -1 if no step runs, as with a time scale of 0, so the length is only checked when
  // steps are expected.
  float stepLength = -1.0f;
  p.hook = [&](std::string_view e) {
    if (e == "FixedUpdate") stepLength = Time::deltaTime();
  };
  Step(c.frames);
  EXPECT_EQ(p.count("FixedUpdate"), c.expectedSteps);
  EXPECT_EQ(p.count("Update"), c.frames);
  if (c.expectedSteps > 0) {
    EXPECT_FLOAT_EQ(stepLength, 0.02f) << "deltaTime inside a step is the step length";
  }
  EXPECT_NEAR(Time::time(), c.frames / 60.0 * c.timeScale, 1e-5);
  EXPECT_NEAR(Time::unscaledTime(), c.frames / 60.0, 1e-5);
  EXPECT_EQ(Time::frameCount(), c.frames);
}

// Steps are the whole multiples of 0.02 in frames / 60 * timeScale: 6 frames at half speed are
// 0.05 s, which gives 2 steps and leaves 0.01 over.
INSTANTIATE_TEST_SUITE_P(Scales, FixedStepTest,
                         testing::Values(AccumulatorCase{1.0f, 60, 50}, AccumulatorCase{0.5f, 60, 25},
                                         AccumulatorCase{0.0f, 60, 0}, AccumulatorCase{1.0f, 600, 500},
                                         AccumulatorCase{0.5f, 6, 2}));

TEST_F(TimeTest, PhysicsStepsComeBeforeTheUpdateAndCarryOverBetweenFrames) {
  Probe& p = AddProbe(Object::Create("Body"), "body");
  std::vector<int> stepsPerFrame;
  p.hook = [&](std::string_view e) {
    // Read during Update because the frame's steps have all run by then.
    if (e == "Update") stepsPerFrame.push_back(world().physicsStepsThisFrame());
  };
  Step(1, 0.05f);  // 2 steps, 0.01 left over
  Step(1, 0.01f);  // 0.02: 1 step
  Step(1, 0.015f);  // 0.015: none
  Step(1, 0.025f);  // 0.04: 2 steps
  EXPECT_EQ(stepsPerFrame, (std::vector<int>{2, 1, 0, 2}));
  const Journal frame1(journal.begin(), journal.begin() + 6);
  EXPECT_EQ(frame1, (Journal{"body.Awake", "body.OnEnable", "|", "body.Start", "body.FixedUpdate",
                             "body.FixedUpdate"}));
}

TEST_F(TimeTest, TimeScaleStopsAndResumesPhysicsWithoutLosingTheRemainder) {
  Probe& p = AddProbe(Object::Create("Body"), "body");
  Step(1, 0.03f);  // 1 step, 0.01 left
  Time::setTimeScale(0.0f);
  // 100 frames at scale 0 add nothing to the remainder, so the count stays at 1.
  Step(100, 0.03f);
  EXPECT_EQ(p.count("FixedUpdate"), 1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.03f);
  Time::setTimeScale(1.0f);
  Step(1, 0.01f);  // the 0.01 kept from before the pause completes a step
  EXPECT_EQ(p.count("FixedUpdate"), 2);
  Time::setTimeScale(-3.0f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "a negative scale stops time";
}

TEST_F(TimeTest, OneLongFrameSimulatesAtMostAThirdOfASecond) {
  Probe& p = AddProbe(Object::Create("Body"), "body");
  Step(1, 5.0f);
  // A third of a second holds 16.67 steps of 0.02 s, so 16 or 17 pass, depending on rounding; the
  // full 5 s would take 250.
  EXPECT_LE(p.count("FixedUpdate"), 17);
  EXPECT_GE(p.count("FixedUpdate"), 16);
  EXPECT_NEAR(Time::time(), 5.0, 1e-6) << "the clock itself is not capped";
}

TEST_F(TimeTest, SystemsSeeEveryStepAfterTheComponents) {
  struct StepCounter : engine::System {
    Journal* journal = nullptr;
    void BeginFrame() override { journal->push_back("system.BeginFrame"); }
    void FixedStep(float dt) override { journal->push_back("system.FixedStep " + std::to_string(dt)); }
    void AfterUpdate() override { journal->push_back("system.AfterUpdate"); }
    void EndFrame() override { journal->push_back("system.EndFrame"); }
  };
  auto& system = world().AddSystem(std::make_unique<StepCounter>());
  // Must be set before the first Step, since every callback of the system writes through this
  // pointer.
  system.journal = &journal;
  EXPECT_EQ(world().GetSystem<StepCounter>(), &system);
  AddProbe(Object::Create("Body"), "body");
  Step(1, 0.02f);
  EXPECT_EQ(journal, (Journal{"body.Awake", "body.OnEnable", "|", "system.BeginFrame", "body.Start",
                              "body.FixedUpdate", "system.FixedStep 0.020000", "body.Update", "system.AfterUpdate",
                              "body.LateUpdate", "system.EndFrame"}));
}

TEST_F(TimeTest, HeadlessRunOfSomeSecondsEndsEvenWhenTheGameStopsTime) {
  engine::Runner::Options options;
  options.headless = true;
  options.seconds = 0.5;
  options.frames = 300;  // a cap, so that a run that ignores the seconds fails instead of hanging
  engine::Runner runner(options);
  runner.Start(world());
  Probe& pauser = AddProbe(Object::Create("Pauser"), "pauser");
  pauser.hook = [](std::string_view e) {
    if (e == "Start") Time::setTimeScale(0.0f);
  };
  runner.Run(world());
  // 0.5 s at 60 frames a second is 30 frames, so the run is measured in unscaled time; scaled time
  // would never get there and the cap would give 300.
  EXPECT_EQ(Time::frameCount(), 30);
  // The pause is set in Start, during the first frame, so at most that frame's 1/60 s, about
  // 0.017, is counted.
  EXPECT_LT(Time::time(), 0.02) << "only the first frame ran before time stopped";
}

}  // namespace
}  // namespace engine_tests
