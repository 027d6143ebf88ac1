/*
 * Runs the signal controller from its start pose through one red-to-green cycle with frames of
 * 0.25 s, which add up exactly. Signal attaches a controller to the alert volume, the first frame
 * poses the arm and puts out the lights, and SetSignaltoRed starts the timer. When the red time is
 * exceeded, the arm moves to green, the lights swap and the exit volume is disabled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TracksideTest.h"
#include "track/TrainSignalController.h"

namespace trackside_tests {
namespace {

// Whether the arm's local rotation is (angle, 0, 0).
testing::AssertionResult ArmAt(const engine::Object& arm, float angle) {
  // A quaternion and its negative are the same rotation, hence the absolute value. The dot product
  // is the cosine of half the angle between them, so 0.9999 allows about 1.6 degrees of error.
  const float dot = std::abs(glm::dot(arm.transform().localRotation(), engine::math::Euler(angle, 0, 0)));
  if (dot > 0.9999f) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "arm at " << arm.transform().localEulerAngles().x << " degrees, not " << angle;
}

class SignalTest : public TracksideTest {
 protected:
  TrainSignalController& Signal(e_TRAIN_SIGNAL aspect) {
    // Adds a new controller on every call. In a test that calls it repeatedly, the earlier ones
    // stay on the volume and share the same arm and lights.
    auto& signal = alert.gameObject().AddComponent<TrainSignalController>();
    signal.mg_signalIndicator = &arm;
    signal.mCurrentSignal = aspect;
    signal.SignalEffect = {&redLight, &greenLight};
    signal.f_AngelRed = 10.0f;
    signal.f_AngleGreen = 80.0f;
    signal.f_AngleYellow = 30.0f;
    signal._trainAlertExitCollider = &exitVolume;
    return signal;
  }

  engine::BoxCollider& alert = Volume(eTRIGGER_STATE::TrainSignalAlert);
  engine::BoxCollider& exitVolume = Volume(eTRIGGER_STATE::TrainSignalAlertExit);
  engine::Object& arm = engine::Object::Create("Arm");
  engine::Object& redLight = engine::Object::Create("Red");
  engine::Object& greenLight = engine::Object::Create("Green");
};

TEST_F(SignalTest, StartPoseFollowsTheAspectAndBothLightsAreOff) {
  const std::pair<e_TRAIN_SIGNAL, float> cases[] = {
      {e_TRAIN_SIGNAL::Red, 10.0f}, {e_TRAIN_SIGNAL::Green, 80.0f}, {e_TRAIN_SIGNAL::Yellow, 30.0f}};
  for (const auto& [aspect, angle] : cases) {
    // Switched on before each round, so that finding them off proves the controller did it.
    redLight.SetActive(true);
    greenLight.SetActive(true);
    Signal(aspect);
    Frames(1);
    EXPECT_TRUE(ArmAt(arm, angle));
    EXPECT_FALSE(redLight.activeSelf());
    EXPECT_FALSE(greenLight.activeSelf());
  }
}

TEST_F(SignalTest, RedAndGreenArmTargetsIgnoreTheStartAngles) {
  TrainSignalController& signal = Signal(e_TRAIN_SIGNAL::Green);
  signal.mf_TargetTime = 2.0f;
  Frames(1);
  signal.SetSignaltoRed();
  EXPECT_EQ(signal.mCurrentSignal, e_TRAIN_SIGNAL::Green) << "the aspect is not changed by the alert";
  EXPECT_TRUE(redLight.activeSelf());
  EXPECT_FALSE(greenLight.activeSelf());
  // After 0.75 s the arm must be at 0, not at the 10 degrees of f_AngelRed. Green likewise ends at
  // 90, not 80, so the configured angles serve the start pose only.
  Frames(3, 0.25f);
  EXPECT_TRUE(ArmAt(arm, 0.0f));
  Frames(7, 0.25f);  // green at 2.25 s, then 0.5 s of arm movement
  EXPECT_FALSE(signal.mb_IsEnableUpdate);
  EXPECT_TRUE(ArmAt(arm, 90.0f));
  EXPECT_FALSE(redLight.activeSelf());
  EXPECT_TRUE(greenLight.activeSelf());
}

TEST_F(SignalTest, RedTimeIsComparedStrictly) {
  TrainSignalController& signal = Signal(e_TRAIN_SIGNAL::Red);
  Frames(1);
  signal.SetSignaltoRed();
  // The red time is left at its default here. At exactly 100 s the signal is still red, and one
  // more frame, at 100.25 s, turns it green.
  Frames(400, 0.25f);  // exactly 100 s
  EXPECT_TRUE(signal.mb_IsEnableUpdate);
  EXPECT_EQ(signal.mCurrentSignal, e_TRAIN_SIGNAL::Red);
  EXPECT_TRUE(exitVolume.enabled()) << "passing is still punished";
  Frames(1, 0.25f);
  EXPECT_FALSE(signal.mb_IsEnableUpdate);
  EXPECT_EQ(signal.mCurrentSignal, e_TRAIN_SIGNAL::Green);
  EXPECT_EQ(signal.mf_Timer, 0.0f);
  EXPECT_FALSE(exitVolume.enabled()) << "passing a green signal is free";
}

TEST_F(SignalTest, GreenLightGoesOutAfterFiveSecondsAndTheCycleRunsOnce) {
  TrainSignalController& signal = Signal(e_TRAIN_SIGNAL::Red);
  signal.mf_TargetTime = 1.0f;
  Frames(1);
  signal.SetSignaltoRed();
  // With a red time of 1 s, the fifth frame at 1.25 s is the first one past it, so the green light
  // has just come on.
  Frames(5, 0.25f);
  ASSERT_TRUE(greenLight.activeSelf());
  Frames(19, 0.25f);
  EXPECT_TRUE(greenLight.activeSelf()) << "4.75 s after turning green";
  // Brings the green time to 5.25 s, just past its limit.
  Frames(2, 0.25f);
  EXPECT_FALSE(greenLight.activeSelf());
  // Ten more seconds are far longer than the 1 s red time, so a cycle that restarted would have
  // put the light or arm back to red.
  Frames(40, 0.25f);
  EXPECT_EQ(signal.mCurrentSignal, e_TRAIN_SIGNAL::Green);
  EXPECT_TRUE(ArmAt(arm, 90.0f));
}

TEST_F(SignalTest, SignalWithoutExitVolumeStillTurnsGreen) {
  TrainSignalController& signal = Signal(e_TRAIN_SIGNAL::Red);
  signal._trainAlertExitCollider = nullptr;
  // With no lights listed either, the change to green must not depend on any entry in the list.
  signal.SignalEffect.clear();
  signal.mf_TargetTime = 0.5f;
  Frames(1);
  signal.SetSignaltoRed();
  Frames(3, 0.25f);
  EXPECT_EQ(signal.mCurrentSignal, e_TRAIN_SIGNAL::Green);
}

}  // namespace
}  // namespace trackside_tests
