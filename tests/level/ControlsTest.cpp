/*
 * Presses the driver's controls (reverse, brake, horn, throttle and switch lever) by calling their
 * pointer handlers or setting their sliders, then checks what reaches the gameplay manager, the
 * train direction and the track. The set-up builds the timer and pedals, starts level 2 and puts
 * the run into driving, so a test begins with the controls free. Game state, current level and
 * train direction are shared static state, which several tests change directly to bring about the
 * case they need. Slider changes reach the manager on the next frame, while presses act at once.
 */
#include <gtest/gtest.h>

#include <engine/physics/BoxCollider.h>
#include <engine/ui/PointerEventData.h>

#include "GamePlayFixture.h"
#include "core/GlobalVariables.h"
#include "level/run/GameTimerHandler.h"
#include "level/input/HornCheckScript.h"
#include "level/run/LevelEnabler.h"
#include "level/input/TrainBreakScript.h"
#include "level/input/TrainDirectionChangeController.h"
#include "sound/SoundController.h"
#include "track/TrackChangeHandler.h"
#include "train/TrainMovementScript.h"

namespace level_testing {
namespace {

class ControlsTest : public GamePlayTest {
 protected:
  void SetUp() override {
    engine::Object::Create("TimerText").AddComponent<engine::Text>();
    timer = &engine::Object::Find("TimerText")->AddComponent<GameTimerHandler>();
    engine::Object& reverseObj = engine::Object::Create("ReverseButton");
    reverseObj.AddComponent<engine::Image>();
    reverse = &reverseObj.AddComponent<TrainBreakScript>();
    // The same script serves both pedals; this flag makes it the reverse button, and the brake
    // below leaves it at its default.
    reverse->isReverse = true;
    reverse->reverseIndication = &engine::Object::Create("ReverseIndicator");
    brake = &engine::Object::Create("BreakButton").AddComponent<TrainBreakScript>();
    // Level 2 opens without a tutorial hint, which would otherwise lock the controls under test.
    StartLevel({.level = 2});
    Drive();
  }
  engine::Slider& throttle() { return SliderOf("Accelerometer"); }
  GameTimerHandler* timer = nullptr;
  TrainBreakScript* reverse = nullptr;
  TrainBreakScript* brake = nullptr;
  engine::PointerEventData press;
};

TEST_F(ControlsTest, ReverseBeforeTheTimerRunsDoesNothing) {
  // The set-up leaves the timer running, so it is stopped by hand here. The press then changes no
  // direction and just logs.
  timer->isStartUpdate = false;
  testing_support::LogCapture log;
  reverse->OnPointerDown(press);
  EXPECT_EQ(LevelEnabler::TrainDirection(), 1);
  EXPECT_TRUE(log.Contains("reverse dont work"));
}

TEST_F(ControlsTest, ReverseThenForwardHoldsTheBrakeHalfASecond) {
  ASSERT_TRUE(timer->isStartUpdate);
  // Going into reverse takes effect within the press: the direction flips, the throttle jumps to
  // its top of 3 and the brake is held until release.
  reverse->OnPointerDown(press);
  EXPECT_EQ(LevelEnabler::TrainDirection(), -1);
  EXPECT_EQ(throttle().value(), 3.0f);
  EXPECT_TRUE(gm().mb_IsBreak());
  EXPECT_TRUE(reverse->reverseIndication->activeSelf());
  reverse->OnPointerUp(press);
  EXPECT_FALSE(gm().mb_IsBreak());

  // Marks the reversing as done before the press that turns the train forward again; that press
  // also clears the flag.
  LevelEnabler::ReverseDone(true);
  reverse->OnPointerDown(press);
  EXPECT_EQ(LevelEnabler::TrainDirection(), 1);
  EXPECT_FALSE(LevelEnabler::ReverseDone());
  EXPECT_FALSE(reverse->reverseIndication->activeSelf());
  EXPECT_FLOAT_EQ(throttle().value(), 0.1f);
  reverse->OnPointerUp(press);  // the release waits for the settle
  EXPECT_TRUE(gm().mb_IsBreak());
  // 25 frames are about 0.42 s, still inside the half second, so the brake holds although the
  // button is up. Ten more make 35 frames, about 0.58 s, by which time the brake is off and the
  // throttle has gone from 0.1 to 3.
  Frames(25);
  EXPECT_TRUE(gm().mb_IsBreak());
  Frames(10);
  EXPECT_FALSE(gm().mb_IsBreak());
  EXPECT_EQ(throttle().value(), 3.0f);
  EXPECT_FALSE(TrainBreakScript::waitForbreak);
}

TEST_F(ControlsTest, ThrottleInReverseNeverPushesBelowZero) {
  throttle().setValue(1.5f);
  Frames(1);
  EXPECT_EQ(gm().f_DiffInSpeed(), 1.5f);
  // Called with a value this sets the direction, without one it reads it. In reverse a closed
  // throttle must give a demand of 0, not a negative one.
  LevelEnabler::TrainDirection(-1);
  throttle().setValue(0.0f);
  Frames(1);
  EXPECT_EQ(gm().f_DiffInSpeed(), 0.0f);
}

TEST_F(ControlsTest, BrakeActsOnlyWhileDriving) {
  throttle().setValue(2.0f);
  GlobalVariables::mGameState = eGAME_STATE::Station;
  // At a station the press is ignored. Back in GamePlay the same press sets the brake, turns the
  // demand to -1 and pulls the throttle from 2 down to 0.
  brake->OnPointerDown(press);
  EXPECT_FALSE(gm().mb_IsBreak());
  GlobalVariables::mGameState = eGAME_STATE::GamePlay;
  brake->OnPointerDown(press);
  EXPECT_TRUE(gm().mb_IsBreak());
  EXPECT_EQ(gm().f_DiffInSpeed(), -1.0f);
  EXPECT_EQ(throttle().value(), 0.0f);
  brake->OnPointerUp(press);
  EXPECT_FALSE(gm().mb_IsBreak());
}

TEST_F(ControlsTest, BrakingCountsTheTrainAsRunningFastForItsSounds) {
  engine::Object::Create("SoundController").AddComponent<SoundController>();
  // Set beforehand so that the press has something to clear; goingSlow and goingSpeed must swap.
  GamePlayManager::goingSlow = true;
  brake->OnPointerDown(press);
  EXPECT_FALSE(GamePlayManager::goingSlow);
  EXPECT_TRUE(GamePlayManager::goingSpeed);
  EXPECT_TRUE(GamePlayManager::crowdSnd) << "slowing to a stand picks the idle sound anew";
}

TEST_F(ControlsTest, BrakeDuringAHintOnlyEndsTheBrakeHint) {
  gm().ChangeInstructionState(e_INSTRUCTION_STATE::Horn);
  brake->OnPointerDown(press);
  EXPECT_FALSE(gm().mb_IsBreak());
  // The brake is the answer to this hint, so the press goes through and closes it. The demand
  // reads 0 here, unlike the -1 of braking without a hint.
  gm().ChangeInstructionState(e_INSTRUCTION_STATE::Break);
  brake->OnPointerDown(press);
  EXPECT_TRUE(gm().mb_IsBreak());
  EXPECT_EQ(gm().f_DiffInSpeed(), 0.0f);
  EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::NoInstruction);
}

// The countdown holds while a hint is read with the train standing, and runs once the train
// moves under one (a throttle below the hint's answer).
TEST_F(ControlsTest, TheCountdownHoldsForAHintOnlyWhileTheTrainStands) {
  gm().ChangeInstructionState(e_INSTRUCTION_STATE::Accelration);
  timer->UpdateTime(60);
  // 0.3 is too little to answer the hint, so it stays up for the 30 frames and the countdown must
  // still read exactly 60.
  throttle().setValue(0.3f);
  Frames(30);
  EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::Accelration) << "not yet the hint's answer";
  EXPECT_EQ(timer->mf_LevelCompleteTimer, 60.0f);
  // The speed is set directly and the timer updated by itself, so no other script gets a frame in
  // which to change the speed first.
  TrainMovementScript::Instance->m_fTrainSpeed = 3.0f;
  timer->Update();
  EXPECT_LT(timer->mf_LevelCompleteTimer, 60.0f);
}

// Level 3's brake works through any hint, and the hint goes with it.
TEST_F(ControlsTest, OnLevelThreeTheBrakeTakesAnyHintAway) {
  // Changed after the start, since the set-up has already begun level 2; the brake goes by the
  // level current at the time of the press.
  GlobalVariables::iCurrentLevel = 3;
  gm().ChangeInstructionState(e_INSTRUCTION_STATE::Horn);
  brake->OnPointerDown(press);
  EXPECT_TRUE(gm().mb_IsBreak());
  EXPECT_FALSE(GamePlayManager::IsInstructionAvlaiable);
  EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::NoInstruction);
}

TEST_F(ControlsTest, HeldHornButtonEarnsTheZoneOnce) {
  auto& horn = engine::Object::Create("Horn").AddComponent<HornCheckScript>();
  gm().mb_HornEnabled = true;
  horn.OnPointerDown(press);
  // Holding on for 30 frames must not pay again on each frame: the total stays at one award of
  // 250.
  Frames(30);
  horn.OnPointerUp(press);
  EXPECT_EQ(gm().mi_XPPoint, 250);
  EXPECT_FALSE(horn.isHornClick);
}

TEST_F(ControlsTest, SwitchSliderThrowsOnlyTheArmedWay) {
  engine::Object& sw = engine::Object::Create("Switch");
  engine::Object& hint = engine::Object::Create("Hint", &sw.transform());
  engine::Object& through = engine::Object::Create("Through", &sw.transform());
  engine::Object& branch = engine::Object::Create("Branch", &sw.transform());
  // Each track gets three rails with colliders. The collider of a track's first rail is what the
  // checks below read to tell which way is open.
  for (engine::Object* track : {&through, &branch})
    for (int i = 0; i < 3; ++i)
      engine::Object::Create("Rail", &track->transform()).AddComponent<engine::BoxCollider>();
  auto& handler = sw.AddComponent<TrackChangeHandler>();
  handler._CurrentTrack = &through.transform();
  handler._NewTrack = &branch.transform();
  Frames(1);
  auto& slider = SliderOf("DirectionChangeSlider");
  slider.gameObject().AddComponent<TrainDirectionChangeController>();
  gm().PathChanger_obj = &sw;
  gm().mDirectionToChange = eDIRECTION_TO_CHANGE::Left;

  // Left is the negative half of the slider, so with Left armed +0.5 changes nothing, while -0.5
  // hides the hint, enables the branch colliders and disables the through ones.
  slider.setValue(0.5f);  // the wrong way
  Frames(1);
  EXPECT_TRUE(hint.activeSelf());
  EXPECT_FALSE(branch.transform().GetChild(0)->gameObject().GetComponent<engine::BoxCollider>()->enabled());
  slider.setValue(-0.5f);
  Frames(1);
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_TRUE(branch.transform().GetChild(0)->gameObject().GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_FALSE(through.transform().GetChild(0)->gameObject().GetComponent<engine::BoxCollider>()->enabled());
  slider.gameObject().GetComponent<TrainDirectionChangeController>()->OnPointerUp(press);
  EXPECT_EQ(slider.value(), 0.0f);

  // There is no expectation after this: the frame merely has to run with an empty reference.
  gm().PathChanger_obj.reset();  // passed the exit volume in reverse: nothing to throw
  slider.setValue(-0.5f);
  Frames(1);
}

}  // namespace
}  // namespace level_testing
