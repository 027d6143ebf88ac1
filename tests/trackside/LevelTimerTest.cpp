/*
 * Checks the countdown for a leg of the level and the timer that counts up. Both advance by the
 * frame time while the game state is GamePlay, and the tests drive them with chosen frame lengths.
 * Leg sets a time and starts the countdown; its value, text and colour are then read after a known
 * number of frames. The manager takes part when the time runs out.
 */
#include <gtest/gtest.h>

#include <engine/ui/Text.h>

#include "TracksideTest.h"
#include "level/run/GameTimerHandler.h"
#include "level/run/GamePlayManager.h"
#include "train/TrainMovementScript.h"
#include "level/run/TimerForLevels.h"

namespace trackside_tests {
namespace {

const engine::Color kBase{0.9f, 0.9f, 0.2f, 1.0f};
const engine::Color kAlert{1.0f, 0.0f, 0.0f, 1.0f};

class LevelTimerTest : public TracksideTest {
 protected:
  LevelTimerTest() {
    engine::Object& obj = engine::Object::Create("TimerText");
    text = &obj.AddComponent<engine::Text>();
    text->color = kBase;
    timer = &obj.AddComponent<GameTimerHandler>();
    timer->BaseColor = kBase;
    timer->AlertColor = kAlert;
    title = &engine::Object::Create("LF_Title").AddComponent<engine::Text>();
    engine::Object::Create("Train").AddComponent<TrainMovementScript>();
    manager = &engine::Object::Create("GamePlayManager").AddComponent<GamePlayManager>();
    Frames(1);  // the manager takes the train over
  }
  // Starts a leg with the countdown running.
  void Leg(int seconds) {
    // Setting the time does not start the countdown; the flag does, and here it stands in for the
    // manager.
    timer->UpdateTime(seconds);
    timer->isStartUpdate = true;
  }

  engine::Text* text = nullptr;
  engine::Text* title = nullptr;
  GameTimerHandler* timer = nullptr;
  GamePlayManager* manager = nullptr;
};

TEST_F(LevelTimerTest, LegTimeIsShownAsMinutesAndSeconds) {
  // Minutes are not limited to two digits: 6005 s is 100 minutes and 5 seconds.
  const std::pair<int, const char*> cases[] = {
      {90, "01:30"}, {59, "00:59"}, {0, "00:00"}, {600, "10:00"}, {6005, "100:05"}};
  for (const auto& [seconds, shown] : cases) {
    timer->UpdateTime(seconds);
    EXPECT_EQ(text->text, shown) << seconds;
  }
}

TEST_F(LevelTimerTest, ShowsTheTimeOnItsFirstFrameAndWaitsToBeStarted) {
  EXPECT_EQ(GameTimerHandler::Instance.get(), timer);
  EXPECT_EQ(text->text, "00:00");
  timer->UpdateTime(30);
  Frames(10, 0.5f);
  EXPECT_EQ(timer->mf_LevelCompleteTimer, 30.0f) << "not started by the gameplay manager yet";
}

TEST_F(LevelTimerTest, SecondsAreRoundedUp) {
  Leg(10);
  // One long frame counts in full: 10 - 5.8 leaves 4.2, shown as 5. After another 0.3 s, 3.9 is
  // shown as 4.
  Frames(1, 5.8f);
  EXPECT_NEAR(timer->mf_LevelCompleteTimer, 4.2f, 1e-4f);
  EXPECT_EQ(text->text, "00:05");
  Frames(1, 0.3f);
  EXPECT_EQ(text->text, "00:04");
}

TEST_F(LevelTimerTest, BlinksOverTheLastFiveSecondsStartingWithTheAlertColour) {
  Leg(7);
  // Three half seconds leave 5.5 s, just before the blinking starts.
  Frames(3, 0.5f);
  EXPECT_FALSE(timer->isColorChange);
  EXPECT_EQ(text->color, kBase);
  Frames(1, 0.5f);  // 5 s left
  EXPECT_TRUE(timer->isColorChange);
  EXPECT_EQ(text->color, kAlert);
  Frames(1, 0.5f);
  EXPECT_EQ(text->color, kAlert) << "one step per second";
  Frames(1, 0.5f);
  EXPECT_EQ(text->color, kBase);
  // The colour changes at whole seconds: alert at 5, base at 4 and alert again at 3.
  Frames(2, 0.5f);
  EXPECT_EQ(text->color, kAlert);
}

TEST_F(LevelTimerTest, ShortLegBlinksFromItsFirstFrame) {
  Leg(5);
  Frames(1, 0.1f);
  EXPECT_TRUE(timer->isColorChange);
  EXPECT_EQ(text->color, kAlert);
}

TEST_F(LevelTimerTest, NextLegStopsTheBlinkingAndRestoresTheBaseColour) {
  Leg(8);
  // Stopping at 3 s leaves the alert colour on, so the return to the base colour can be seen.
  Frames(10, 0.5f);  // 3 s left, blinking
  ASSERT_TRUE(timer->isColorChange);
  ASSERT_EQ(text->color, kAlert);
  // The text changes at once, while the blinking is checked after the next frame.
  timer->UpdateTime(60);
  EXPECT_EQ(text->text, "01:00");
  Frames(1, 0.5f);
  EXPECT_FALSE(timer->isColorChange);
  EXPECT_EQ(text->color, kBase);
  EXPECT_EQ(text->text, "01:00") << "59.5 s left rounds up";
}

TEST_F(LevelTimerTest, TimeHoldsOutsideDriving) {
  Leg(30);
  // Forty half seconds take 20 from 30. Halves are exact in binary, so the remaining time can be
  // compared for equality.
  Frames(40, 0.5f);
  ASSERT_EQ(timer->mf_LevelCompleteTimer, 10.0f);
  for (eGAME_STATE state : {eGAME_STATE::Pause, eGAME_STATE::Station, eGAME_STATE::Instruction}) {
    GlobalVariables::mGameState = state;
    Frames(20, 0.5f);
    EXPECT_EQ(timer->mf_LevelCompleteTimer, 10.0f);
    EXPECT_EQ(text->text, "00:10");
  }
  GlobalVariables::mGameState = eGAME_STATE::GamePlay;
  Frames(1, 0.5f);
  EXPECT_EQ(timer->mf_LevelCompleteTimer, 9.5f);
}

TEST_F(LevelTimerTest, RunningOutFailsTheLevelOnceAsATimeOut) {
  Leg(2);
  // Set beforehand to show that running out of time clears it, which marks the failure as a
  // time-out and not a crash.
  manager->mb_isCrashed = true;
  Frames(4, 0.5f);
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay) << "0 s left is not yet out";
  EXPECT_EQ(text->text, "00:00");
  // The time falls to -0.5, below zero, and the level fails. The text stays at zero and does not
  // show a negative time.
  Frames(1, 0.5f);
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelFailed);
  EXPECT_FALSE(manager->mb_isCrashed);
  EXPECT_TRUE(manager->mb_IsBreak()) << "the level-failed handling ran";
  EXPECT_EQ(text->text, "00:00");
  // Cleared so that a repeated failure would show by setting it again.
  manager->mb_IsBreak(false);
  Frames(10, 0.5f);
  EXPECT_FALSE(manager->mb_IsBreak()) << "no second failure";
  EXPECT_EQ(title->text, "Time Out !");
  // The countdown stopped with the failure, so ten more frames leave it where it was.
  EXPECT_EQ(timer->mf_LevelCompleteTimer, -0.5f);
}

TEST_F(LevelTimerTest, ElapsedTimerCountsUpWhileDriving) {
  auto& elapsed = text->gameObject().AddComponent<TimerForLevels>();
  elapsed._text = text;
  // Frames add up from one step to the next: 0.5 s shows as 1, 59.5 and 60 both show as a minute,
  // and 60.5 shows as 61 s. Like the countdown, this timer rounds up.
  const std::pair<int, const char*> steps[] = {{1, "00:01"}, {118, "01:00"}, {1, "01:00"}, {1, "01:01"}};
  for (const auto& [frames, shown] : steps) {
    Frames(frames, 0.5f);
    EXPECT_EQ(text->text, shown);
  }
  GlobalVariables::mGameState = eGAME_STATE::Pause;
  Frames(10, 0.5f);
  EXPECT_EQ(elapsed.mf_TimerVal, 60.5f);
}

}  // namespace
}  // namespace trackside_tests
