// The head-up display's read-outs: the speed gauge, the stops left, the throttle's value and
// the timer's warning colour; and F3's frame-rate read-out.
#include <engine/input/InputSystem.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>
#include <gtest/gtest.h>

#include "GamePlayFixture.h"
#include "behaviours/FPSDisplay.h"
#include "behaviours/SliderPercentText.h"
#include "core/GlobalVariables.h"
#include "level/run/GameTimerHandler.h"
#include "level/hud/SpeedGauge.h"
#include "level/hud/StationsLeftText.h"
#include "train/TrainMovementScript.h"

namespace level_testing {
namespace {

using engine::Color;

// Gives an object's turn about z in degrees by rotating the x axis and measuring where it ends up.
// Counterclockwise is positive and the result lies between -180 and 180: an unturned object gives
// 0, a quarter turn to the left 90.
float TurnOf(const engine::Object& obj) {
  const engine::Vector3 right = obj.transform().rotation() * engine::Vector3(1, 0, 0);
  return glm::degrees(std::atan2(right.y, right.x));
}

TEST(SpeedGaugeAngleTest, ZeroIsLowerLeftFullScaleLowerRightAndBeyondStaysThere) {
  struct Case {
    float speed, angle;
  };
  // The sweep of 270 degrees is centred on straight up, so it runs from 135 down to -135. A speed
  // of 25 on a scale of 100 takes a quarter of it: 135 - 67.5 = 67.5. Speeds of 160 and -4 are
  // held at the two ends.
  for (const Case c : {Case{0, 135}, Case{50, 0}, Case{100, -135}, Case{25, 67.5f}, Case{160, -135}, Case{-4, 135}})
    EXPECT_FLOAT_EQ(SpeedGauge::AngleFor(c.speed, 100.0f, 270.0f), c.angle) << c.speed;
  // A scale of zero gives the start angle rather than a division by zero.
  EXPECT_FLOAT_EQ(SpeedGauge::AngleFor(30.0f, 0.0f, 270.0f), 135.0f) << "no scale, no sweep";
}

class HudWidgetsTest : public GamePlayTest {
 protected:
  TrainMovementScript& drive() { return *TrainMovementScript::Instance; }
  // Parents each widget to the canvas that StartLevel sets up, so it may be called only after the
  // level has started.
  engine::Object& Ui(const char* name) {
    engine::Object& obj = engine::Object::Create(name, &engine::Object::Find("GamePlayUICanvas")->transform());
    obj.AddComponent<engine::RectTransform>();
    return obj;
  }
};

TEST_F(HudWidgetsTest, TheGaugeFollowsTheSpeedAndMarksTheLimitOnTheTrainsScale) {
  StartLevel({.level = 2});
  engine::Object& dial = Ui("SpeedGauge");
  auto& gauge = dial.AddComponent<SpeedGauge>();
  gauge.needle = &Ui("Needle").AddComponent<engine::RectTransform>();
  gauge.limitMark = &Ui("LimitMark").AddComponent<engine::RectTransform>();
  struct Case {
    float top;  // the train's top speed
    float scale;
  };
  // A top speed of 80 still gets a dial up to 100, 130 gets one up to 140, and 180 fills its scale
  // exactly.
  for (const Case c : {Case{80, 100}, Case{130, 140}, Case{180, 180}}) {
    drive()._fMaxSpeedOfTrain = c.top;
    EXPECT_EQ(gauge.FullScale(), c.scale) << c.top;
  }
  drive()._fMaxSpeedOfTrain = 80;
  drive().m_fTrainSpeed = 50;
  drive().m_iSpeedLimiterValue = 25;
  // A second of frames lets the needle swing to its place, hence the tolerance of a whole degree;
  // the limit mark is checked to a hundredth.
  Frames(60);
  EXPECT_NEAR(TurnOf(gauge.needle->gameObject()), 0.0f, 1.0f) << "half the scale points straight up";
  EXPECT_NEAR(TurnOf(gauge.limitMark->gameObject()), 67.5f, 0.01f);
  // The needle's new target is 135 degrees. After one frame it must have left 0 but not yet be
  // halfway there.
  drive().m_fTrainSpeed = 0;
  Frames(1);
  EXPECT_GT(TurnOf(gauge.needle->gameObject()), 0.0f);
  EXPECT_LT(TurnOf(gauge.needle->gameObject()), 67.5f) << "the needle swings down, it does not jump";
}

TEST_F(HudWidgetsTest, StopsLeftCountDownAsPlatformsAreServed) {
  StartLevel({.level = 2, .stops = 3, .legs = {60, 60, 60}});
  auto& text = Ui("StationsLeft").AddComponent<engine::Text>();
  text.gameObject().AddComponent<StationsLeftText>();
  Frames(1);
  EXPECT_EQ(text.text, "3");
  // The text must follow the level record on the next frame, with no call to tell it of the
  // change.
  gm()._scrLevelData->mi_NoOfStops = 1;
  Frames(1);
  EXPECT_EQ(text.text, "1");
}

TEST_F(HudWidgetsTest, TheThrottlesValueReadsAsAShareOfItsRange) {
  StartLevel({.level = 2});
  auto& text = Ui("ThrottleValue").AddComponent<engine::Text>();
  text.gameObject().AddComponent<SliderPercentText>().slider = &SliderOf("Accelerometer");
  // The throttle runs from 0 to 3, so 1.5 is half. A value of 1 is 33.3 percent and shows as a
  // whole number, 33%.
  for (const auto& [value, shown] :
       {std::pair{0.0f, "0%"}, std::pair{1.5f, "50%"}, std::pair{3.0f, "100%"}, std::pair{1.0f, "33%"}}) {
    SliderOf("Accelerometer").setValue(value);
    Frames(1);
    EXPECT_EQ(text.text, shown);
  }
}

class TimerColourTest : public HudWidgetsTest {
 protected:
  // The timer and its three distinct colours are in place before the level starts. The 30 s leg
  // begins above the thresholds tested, so RunTo can count down through them.
  void SetUp() override {
    auto& text = engine::Object::Create("TimerText").AddComponent<engine::Text>();
    timer = &text.gameObject().AddComponent<GameTimerHandler>();
    timer->BaseColor = kBase;
    timer->WarnColor = kWarn;
    timer->AlertColor = kAlert;
    StartLevel({.level = 2, .legs = {30}});
    Drive();
    label = &text;
  }
  // Runs the countdown to the given seconds left.
  void RunTo(float secondsLeft) {
    while (timer->mf_LevelCompleteTimer > secondsLeft) Frames(1);
  }
  const Color kBase{1, 1, 1, 1}, kWarn{1, 0.6f, 0.1f, 1}, kAlert{1, 0, 0, 1};
  GameTimerHandler* timer = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(TimerColourTest, WithAWarningTimeTheTimeTurnsAmberThenBlinksRedAndAmber) {
  // With a warning time of 10, 12 s left still shows the base colour and 9 s the warning colour;
  // 4.9 s and 3.8 s fall on two different steps of the blink.
  timer->_fWarnTime = 10.0f;
  RunTo(12.0f);
  EXPECT_EQ(label->color, kBase);
  RunTo(9.0f);
  EXPECT_EQ(label->color, kWarn);
  RunTo(4.9f);
  EXPECT_EQ(label->color, kAlert) << "the first blink step shows the alert colour";
  RunTo(3.8f);
  EXPECT_EQ(label->color, kWarn) << "and then the warning colour, not the base";
  // More time takes the countdown back above the warning time, so the colour must return to the
  // base and not stay where the blink left it.
  timer->UpdateTime(30);  // the next leg
  Frames(1);
  EXPECT_EQ(label->color, kBase);
}

TEST_F(TimerColourTest, WithoutAWarningTimeTheTimeBlinksBetweenAlertAndBase) {
  // No warning time is set, so 9 s left is still plain, and the blink has the base colour as its
  // second one.
  RunTo(9.0f);
  EXPECT_EQ(label->color, kBase);
  RunTo(4.9f);
  EXPECT_EQ(label->color, kAlert);
  RunTo(3.8f);
  EXPECT_EQ(label->color, kBase);
}

TEST(FPSDisplayFormatTest, MillisecondsWithATenthAndWholeFramesASecond) {
  // A sixtieth of a second is 16.67 ms, rounded to 16.7.
  EXPECT_EQ(FPSDisplay::Format(1.0f / 60.0f), "16.7 ms (60 fps)");
  EXPECT_EQ(FPSDisplay::Format(0.05f), "50.0 ms (20 fps)");
  EXPECT_EQ(FPSDisplay::Format(0.0f), "0.0 ms (0 fps)") << "no frame yet: no division by zero";
}

class FPSDisplayTest : public testing_support::WorldTest {
 protected:
  // The input system is added before a test body runs, because the key presses go through
  // InputSystem::Current().
  FPSDisplayTest() { world().AddSystem(std::make_unique<engine::InputSystem>()); }
};

TEST_F(FPSDisplayTest, F3ShowsAndHidesTheSmoothedReadOut) {
  auto& fps = engine::Object::Create("FPSDisplay").AddComponent<FPSDisplay>();
  // The read-out is smoothed, so it takes many equal frames to settle; 200 of them bring it within
  // 0.0001 s of the true step.
  Frames(200, 1.0f / 30.0f);
  EXPECT_NEAR(fps.deltaTime, 1.0f / 30.0f, 1e-4f);
  const engine::Object* label = engine::Object::Find("FPSLabel");
  ASSERT_TRUE(label);
  // Hiding works by disabling the canvas, so the label can be found and keeps its text while
  // nothing is shown.
  const auto* canvas = label->GetComponentInParent<engine::Canvas>();
  EXPECT_FALSE(canvas->enabled());
  // Down and up come before the next frame, and the tap must still count as one press. At a
  // thirtieth of a second the text then reads 33.3 ms.
  engine::InputSystem::Current()->KeyDown(engine::Key::F3);
  engine::InputSystem::Current()->KeyUp(engine::Key::F3);
  Frames(2, 1.0f / 30.0f);
  EXPECT_TRUE(canvas->enabled());
  EXPECT_EQ(label->GetComponent<engine::Text>()->text, "33.3 ms (30 fps)");
  EXPECT_TRUE(FPSDisplay::shown) << "it stays on for the next screen";
}

}  // namespace
}  // namespace level_testing
