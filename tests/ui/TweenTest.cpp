/*
 * Tests the easing curves as plain functions, then the tweens that use them to move, scale, turn
 * and colour objects over time. A TweenTest starts tweens on obj through the static Tween calls
 * and steps the world with Frames at 60 frames a second. It then reads the transform, the tween
 * counts or a callback's effects. Most waits run some frames past the computed end, so they also
 * show that a finished tween holds its target. Linear easing keeps values part of the way easy to
 * work out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <engine/Time.h>
#include <engine/tween/Ease.h>
#include <engine/tween/Tween.h>
#include <engine/ui/Image.h>

#include "support/UiWorldTest.h"

using engine::Ease;
using engine::Tween;
using engine::TweenOptions;
using engine::Vector3;

namespace {

// The length of one step made by Frames, used to work out the first value a tween reports.
constexpr float kFrame = 1.0f / 60.0f;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so a curve placed after EaseInOutElastic would not be covered.
  for (int i = 0; i <= static_cast<int>(Ease::EaseInOutElastic); ++i) {
    const auto ease = static_cast<Ease>(i);
    // Punch swings out and comes back, so it ends where it began.
    const float end = ease == Ease::Punch ? 0.0f : 1.0f;
    EXPECT_NEAR(engine::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << engine::EaseName(ease);
    EXPECT_NEAR(engine::Evaluate(ease, 1.0f), end, 1e-6f) << engine::EaseName(ease);
    EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease);
  }
}

TEST(EaseTest, KnownMidValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The values follow from the usual formulas. EaseInOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and
  // at 0.75 it mirrors to 1 - 0.0625. EaseInCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. EaseInBounce
  // at 0.5 is one minus EaseOutBounce there, 1 - 0.765625.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::EaseInQuad, 0.5f, 0.25f},
      {Ease::EaseOutQuad, 0.5f, 0.75f},
      {Ease::EaseInOutCubic, 0.25f, 0.0625f},
      {Ease::EaseInOutCubic, 0.75f, 0.9375f},
      {Ease::EaseInQuart, 0.5f, 0.0625f},
      {Ease::EaseOutQuint, 0.5f, 0.96875f},
      {Ease::EaseInSine, 0.5f, 1.0f - std::cos(engine::math::kPi / 4.0f)},
      {Ease::EaseInOutSine, 0.5f, 0.5f},
      {Ease::EaseInExpo, 0.5f, 0.03125f},
      {Ease::EaseOutExpo, 0.5f, 0.96875f},
      {Ease::EaseInCirc, 0.6f, 0.2f},
      {Ease::EaseInBack, 0.5f, -0.0876975f},
      {Ease::EaseOutBack, 0.5f, 1.0876975f},
      {Ease::EaseOutBounce, 0.5f, 0.765625f},
      {Ease::EaseInBounce, 0.5f, 0.234375f},
      {Ease::EaseInOutBounce, 0.25f, 0.1171875f},
      {Ease::EaseOutElastic, 0.1f, 1.25f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-4f) << engine::EaseName(c.ease) << " at " << c.t;
}

TEST(EaseTest, SpringOvershootsAndPunchReturns) {
  float peak = 0.0f;
  // Samples the curve in steps of 0.01, since only the height of the overshoot matters and not
  // where it falls.
  for (float t = 0.0f; t <= 1.0f; t += 0.01f) peak = std::max(peak, engine::Evaluate(Ease::Spring, t));
  EXPECT_GT(peak, 1.0f);
  EXPECT_GT(engine::Evaluate(Ease::Punch, 0.075f), 0.3f);
}

TEST(EaseTest, NamesIgnoreCaseAndUnknownNamesAreRefused) {
  EXPECT_EQ(engine::EaseFromName("easeoutback"), Ease::EaseOutBack);
  EXPECT_EQ(engine::EaseFromName("LINEAR"), Ease::Linear);
  // An unknown name gives nullopt and not a default curve, so a caller can tell a misspelling from
  // Linear.
  EXPECT_EQ(engine::EaseFromName("easeOutWobble"), std::nullopt);
  EXPECT_EQ(engine::LoopTypeFromName("pingpong"), engine::LoopType::PingPong);
  EXPECT_EQ(engine::LoopTypeFromName("twice"), std::nullopt);
}

class TweenTest : public testing_support::UiWorldTest {
 protected:
  // Made by a member initializer, which runs after the base fixture's constructor but before
  // SetUp, so objects must already be creatable by then.
  engine::Object& obj = engine::Object::Create("Tweened");
  static TweenOptions Linear(float time, float delay = 0.0f) {
    TweenOptions o;
    o.time = time;
    o.delay = delay;
    o.ease = Ease::Linear;
    return o;
  }
  float x() const { return obj.transform().position().x; }
};

TEST_F(TweenTest, MovesFromTheCurrentValueAndLandsExactlyOnTheTarget) {
  obj.transform().setPosition(Vector3(2, 5, 0));
  int completed = 0;
  TweenOptions o = Linear(1.0f);
  o.onComplete = [&] { ++completed; };
  Tween::MoveTo(obj, Vector3(12, 5, 0), o);
  // Half of the 60 frames: 2 + (12 - 2) * 0.5 = 7.
  Frames(30);
  EXPECT_NEAR(x(), 7.0f, 1e-3f);
  Frames(40);
  EXPECT_EQ(obj.transform().position(), Vector3(12, 5, 0));
  // Ten frames run beyond the end, so this also shows that completion is reported once and not on
  // every later frame.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tween::Count(obj), 0);
}

TEST_F(TweenTest, DelayCountsBeforeTheStartValueIsRead) {
  Tween::MoveTo(obj, Vector3(10, 0, 0), Linear(1.0f, 0.5f));
  Frames(15);
  obj.transform().setPosition(Vector3(4, 0, 0));  // moved during the delay
  Frames(15);
  // The delay of 0.5 s is 30 frames, so the tween is only now due to start and must not have moved
  // anything.
  EXPECT_NEAR(x(), 4.0f, 1e-3f);
  Frames(30);
  // Halfway from 4 to 10 is 7; a start value read at creation would give 5. One frame moves 0.1,
  // so the tolerance still catches a start that is a whole frame off.
  EXPECT_NEAR(x(), 7.0f, 0.05f);
}

TEST_F(TweenTest, OnlyTheChosenAxesMove) {
  obj.transform().setPosition(Vector3(1, 2, 3));
  TweenOptions ox = Linear(0.5f);
  ox.axes = engine::Axes::X;
  TweenOptions oy = Linear(0.5f);
  oy.axes = engine::Axes::Y;
  // Each target has a 0 on the axis its tween does not own. If the axes were ignored, the second
  // tween would also replace the first.
  Tween::MoveTo(obj, Vector3(9, 0, 0), ox);
  Tween::MoveTo(obj, Vector3(0, 7, 0), oy);
  Frames(40);
  EXPECT_EQ(obj.transform().position(), Vector3(9, 7, 3)) << "x and y tweens run side by side";
}

TEST_F(TweenTest, NewTweenTakesOverThePropertyWithoutCompletingTheOld) {
  bool oldCompleted = false;
  TweenOptions first = Linear(1.0f);
  first.onComplete = [&] { oldCompleted = true; };
  engine::TweenHandle old = Tween::MoveTo(obj, Vector3(100, 0, 0), first);
  Frames(30);
  // About 50, halfway to 100. The new tween starts from here, so one frame later x must already be
  // lower.
  const float mid = x();
  Tween::MoveTo(obj, Vector3(-10, 0, 0), Linear(0.5f));
  Frames(1);
  EXPECT_FALSE(old.IsRunning());
  EXPECT_LT(x(), mid);
  Frames(60);
  EXPECT_FLOAT_EQ(x(), -10.0f);
  EXPECT_FALSE(oldCompleted);
}

TEST_F(TweenTest, WaitingTweenTakesOverOnlyWhenItStarts) {
  Tween::ScaleTo(obj, Vector3(2.0f), Linear(0.5f));
  // Same property, but waiting for 1 s. Making it must not stop the first, which needs only 30 of
  // the first 60 frames.
  engine::TweenHandle later = Tween::ScaleTo(obj, Vector3(0.5f), Linear(0.5f, 1.0f));
  Frames(40);
  EXPECT_FLOAT_EQ(obj.transform().localScale().x, 2.0f) << "the first ran to its end";
  Frames(60);
  EXPECT_FLOAT_EQ(obj.transform().localScale().x, 0.5f);
  EXPECT_FALSE(later.IsRunning());
}

TEST_F(TweenTest, LoopRestartsAndPingPongTurnsBack) {
  TweenOptions loop = Linear(1.0f);
  loop.loop = engine::LoopType::Loop;
  Tween::MoveTo(obj, Vector3(10, 0, 0), loop);
  engine::Object& other = engine::Object::Create("PingPong");
  TweenOptions pp = Linear(1.0f);
  pp.loop = engine::LoopType::PingPong;
  Tween::MoveTo(other, Vector3(10, 0, 0), pp);

  Frames(75);  // 1.25 s
  // A quarter into the second round: the loop has started again from 0 and reached 2.5, while
  // ping-pong is on its way back from 10 at 7.5.
  EXPECT_NEAR(x(), 2.5f, 0.01f);
  EXPECT_NEAR(other.transform().position().x, 7.5f, 0.01f);
  Frames(60);  // 2.25 s
  EXPECT_NEAR(x(), 2.5f, 0.01f);
  // Ping-pong has come back to 0 and is a quarter into its next way out, so the two agree again.
  EXPECT_NEAR(other.transform().position().x, 2.5f, 0.01f);
  EXPECT_EQ(Tween::Count(obj), 1) << "loops never complete";
}

TEST_F(TweenTest, OnlyTweensThatEndCountAsATransition) {
  TweenOptions pulse = Linear(0.2f);
  pulse.loop = engine::LoopType::PingPong;
  Tween::MoveTo(obj, Vector3(10, 0, 0), pulse);
  Frames(2);
  EXPECT_FALSE(tweens().transitionRunning()) << "a pulse for ever is no transition";
  engine::Object& page = engine::Object::Create("Page");
  Tween::MoveTo(page, Vector3(0, 5, 0), Linear(0.5f));
  // No frame has run since MoveTo, so a new tween has to count before its first step.
  EXPECT_TRUE(tweens().transitionRunning()) << "counted from the moment it is made";
  Frames(40);
  EXPECT_FALSE(tweens().transitionRunning());
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
  engine::Time::setTimeScale(0.0f);
  TweenOptions unscaled = Linear(0.5f);
  unscaled.ignoreTimeScale = true;
  Tween::MoveTo(obj, Vector3(10, 0, 0), unscaled);
  engine::Object& frozen = engine::Object::Create("Frozen");
  Tween::MoveTo(frozen, Vector3(10, 0, 0), Linear(0.5f));
  Frames(40);
  EXPECT_FLOAT_EQ(x(), 10.0f);
  EXPECT_FLOAT_EQ(frozen.transform().position().x, 0.0f);
  // The scale is shared by all tweens, and the frozen one needs it back at 1 to finish. Its 30
  // frames count from here, as none of the 40 before advanced it.
  engine::Time::setTimeScale(1.0f);
  Frames(40);
  EXPECT_FLOAT_EQ(frozen.transform().position().x, 10.0f);
}

TEST_F(TweenTest, FromVariantsJumpAtOnceAndReturn) {
  obj.transform().setLocalScale(Vector3(1.0f));
  TweenOptions o = Linear(0.5f, 0.25f);
  Tween::ScaleFrom(obj, Vector3(3.0f), o);
  // Checked before any frame runs: the jump happens in the call itself and does not wait for the
  // delay. The value found at the call, 1, becomes the target.
  EXPECT_EQ(obj.transform().localScale(), Vector3(3.0f)) << "at the start value during the delay";
  Frames(60);
  EXPECT_EQ(obj.transform().localScale(), Vector3(1.0f));
}

TEST_F(TweenTest, AddIsRelativeToTheValueAtTheStart) {
  obj.transform().setLocalScale(Vector3(2.0f));
  TweenOptions o = Linear(0.25f);
  o.axes = engine::Axes::XY;
  Tween::ScaleAdd(obj, Vector3(-0.5f, -0.5f, 0.0f), o);
  Frames(30);
  // The vector is a change, not a target: 2 - 0.5 = 1.5 on x and y, while z is outside the chosen
  // axes.
  EXPECT_EQ(obj.transform().localScale(), Vector3(1.5f, 1.5f, 2.0f));
}

TEST_F(TweenTest, RotationGoesTheShortWayRound) {
  obj.transform().setEulerAngles(Vector3(0, 350, 0));
  TweenOptions o = Linear(1.0f);
  Tween::RotateTo(obj, Vector3(0, 10, 0), o);
  Frames(30);
  // From 350 up to 10 is 20 degrees, so halfway is 360, read as 0. Going the long way, it would be
  // at 180 here.
  EXPECT_NEAR(obj.transform().eulerAngles().y, 0.0f, 0.5f);
  Frames(40);
  EXPECT_NEAR(obj.transform().eulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(TweenTest, LocalSpaceMovesTheLocalPosition) {
  engine::Object& parent = engine::Object::Create("Parent");
  parent.transform().setPosition(Vector3(100, 0, 0));
  engine::Object& child = engine::Object::Create("Child", &parent.transform());
  TweenOptions o = Linear(0.25f);
  o.local = true;
  Tween::MoveTo(child, Vector3(5, 0, 0), o);
  Frames(30);
  EXPECT_EQ(child.transform().localPosition(), Vector3(5, 0, 0));
  // 100 from the parent plus 5. Taken as a world position, the same target would have left the
  // local x at -95.
  EXPECT_EQ(child.transform().position(), Vector3(105, 0, 0));
}

TEST_F(TweenTest, ColourAndAlphaOfAGraphic) {
  auto& image = obj.AddComponent<engine::Image>();
  image.color = engine::Color(1, 1, 1, 1);
  Tween::ColorTo(obj, engine::Color(0, 0, 1, 1), Linear(0.25f));
  Frames(30);
  EXPECT_EQ(image.color, engine::Color(0, 0, 1, 1));
  // The first tween needed 15 of the 30 frames, so the fade starts from settled blue and has only
  // alpha to change.
  Tween::FadeTo(obj, 0.25f, Linear(0.25f));
  Frames(30);
  EXPECT_EQ(image.color, engine::Color(0, 0, 1, 0.25f)) << "a fade leaves the colour alone";
}

TEST_F(TweenTest, ColourProvidersReachOtherThings) {
  testing_support::LogCapture log;
  engine::Color material(1, 0, 0, 1);
  // A provider is asked about an object and answers with a getter and setter, or nullopt if the
  // object is not its concern. Here only "Painted" is accepted, so the fade on obj finds no
  // channel, logs a message and returns a handle that is not running.
  engine::TweenSystem::AddColorProvider([&](engine::Object& o) -> std::optional<engine::TweenSystem::ColorChannel> {
    if (o.name() != "Painted") return std::nullopt;
    return engine::TweenSystem::ColorChannel{[&] { return material; }, [&](const engine::Color& c) { material = c; }};
  });
  engine::Object& painted = engine::Object::Create("Painted");
  Tween::FadeTo(painted, 0.0f, Linear(0.1f));
  EXPECT_FALSE(Tween::FadeTo(obj, 0.0f, Linear(0.1f)).IsRunning());
  EXPECT_TRUE(log.Contains("Tweened has no UI graphic or material to colour"));
  Frames(10);
  EXPECT_EQ(material, engine::Color(1, 0, 0, 0));
}

TEST_F(TweenTest, ValueTweenReportsEveryStep) {
  std::vector<float> values;
  Tween::ValueTo(obj, 10.0f, 20.0f, [&](float v) { values.push_back(v); }, Linear(0.1f));
  Frames(10);
  // 0.1 s is six frames, giving six reports and none after the end. The start value itself is not
  // reported: the first is one step in, 10 + 10 / 6, about 11.67.
  ASSERT_EQ(values.size(), 6u);
  EXPECT_NEAR(values.front(), 10.0f + 10.0f * kFrame / 0.1f, 1e-3f);
  EXPECT_FLOAT_EQ(values.back(), 20.0f);
}

class Receiver : public engine::Component {
  ENGINE_COMPONENT(Receiver)
 public:
  int calls = 0;
  // Maps an operation's name to the member to run; "Done" is the one name listed, so "Missing"
  // finds no match.
  bool CallMethod(std::string_view m) override { return Dispatch<Receiver>(m, {{"Done", &Receiver::Done}}); }
  void Done() { ++calls; }
};

TEST_F(TweenTest, CompletionCallsAnOperationByName) {
  auto& own = obj.AddComponent<Receiver>();
  auto& elsewhere = engine::Object::Create("Other").AddComponent<Receiver>();
  TweenOptions o = Linear(0.1f);
  o.onCompleteMethod = "Done";
  Tween::MoveTo(obj, Vector3(1, 0, 0), o);
  // The same options are reused with changes after each call. The counts below need each tween to
  // keep the values it was started with. With no target set, the method is called on the tweened
  // object's own component.
  o.onCompleteTarget = &elsewhere.gameObject();
  Tween::ScaleTo(obj, Vector3(2.0f), o);
  testing_support::LogCapture log;
  o.onCompleteMethod = "Missing";
  // The target is still the other object, so the message names "Other" although obj is the one
  // turning. Move, scale and rotate are separate properties, so none of the three replaces
  // another.
  Tween::RotateTo(obj, Vector3(0, 90, 0), o);
  Frames(10);
  EXPECT_EQ(own.calls, 1);
  EXPECT_EQ(elsewhere.calls, 1);
  EXPECT_TRUE(log.Contains("Other has no operation 'Missing'"));
}

TEST_F(TweenTest, StopByObjectAndByName) {
  engine::Object& other = engine::Object::Create("Other");
  TweenOptions named = Linear(1.0f);
  named.name = "Pulse";
  Tween::ScaleTo(obj, Vector3(2.0f), named);
  Tween::MoveTo(obj, Vector3(5, 0, 0), Linear(1.0f));
  Tween::ScaleTo(other, Vector3(2.0f), named);
  Tween::MoveTo(other, Vector3(5, 0, 0), Linear(1.0f));
  // Limited to one object: the "Pulse" on other goes on until StopByName, which reaches every
  // object.
  Tween::Stop(obj, "Pulse");
  EXPECT_EQ(Tween::Count(obj), 1);
  Tween::StopByName("Pulse");
  EXPECT_EQ(Tween::Count(other), 1);
  Tween::Stop(obj);
  EXPECT_EQ(Tween::Count(obj), 0);
  Frames(70);
  // Stopping leaves the value where it was and does not jump to the target. No frame had run
  // before the stop, so obj is still at its start.
  EXPECT_EQ(obj.transform().position(), Vector3(0.0f));
  EXPECT_EQ(other.transform().position(), Vector3(5, 0, 0));
}

TEST_F(TweenTest, PausedWhileInactiveAndDroppedWithTheObject) {
  Tween::MoveTo(obj, Vector3(10, 0, 0), Linear(0.5f));
  obj.SetActive(false);
  // Twice the tween's length, so a tween that kept counting while inactive would be done and would
  // land as soon as the object is active again.
  Frames(60);
  EXPECT_FLOAT_EQ(x(), 0.0f);
  obj.SetActive(true);
  Frames(40);
  EXPECT_FLOAT_EQ(x(), 10.0f);

  Tween::MoveTo(obj, Vector3(20, 0, 0), Linear(0.5f));
  engine::Object::Destroy(obj);
  Frames(2);
  // Asks the system for its total because obj must not be used once it is destroyed.
  EXPECT_EQ(tweens().runningCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayStartAndStopTweens) {
  TweenOptions o = Linear(0.1f);
  // Runs while the tween system is handling this very tween, so both removing and adding entries
  // on the same object have to work at that point. The new tween drives y only, which leaves x at
  // the 3 already reached.
  o.onComplete = [&] {
    Tween::Stop(obj);
    TweenOptions up = Linear(0.1f);
    up.axes = engine::Axes::Y;
    Tween::MoveTo(obj, Vector3(0, 3, 0), up);
  };
  Tween::MoveTo(obj, Vector3(3, 0, 0), o);
  Frames(30);
  EXPECT_EQ(obj.transform().position(), Vector3(3, 3, 0));
}

TEST_F(TweenTest, ZeroTimeLandsOnTheFirstStep) {
  // Elapsed time divided by a length of zero gives no usable progress, so this case has to go
  // straight to the target.
  Tween::MoveTo(obj, Vector3(4, 0, 0), Linear(0.0f));
  Frames(1);
  EXPECT_FLOAT_EQ(x(), 4.0f);
}

}  // namespace
