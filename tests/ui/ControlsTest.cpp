/*
 * Exercises sliders, check boxes, pointer handlers, event triggers and a dropdown in a small UI
 * world. Helpers in the fixture build a slider or a check box row at fixed screen positions, so
 * expected values can be worked out from touch coordinates. Touches are queued on the scripted
 * input and take effect when Frames runs, or go through Tap for a complete press and release. The
 * tests then look at the control's value, the images it drives and the callbacks it made.
 */
#include <engine/ui/Dropdown.h>
#include <engine/ui/EventTrigger.h>
#include <engine/ui/Slider.h>
#include <engine/ui/Toggle.h>
#include <gtest/gtest.h>

#include "support/UiWorldTest.h"

using engine::Vector2;

namespace {

class ControlsTest : public testing_support::UiWorldTest {
 protected:
  // A 400 px slider centred on the screen with a handle child (the part under the finger).
  engine::Slider& MakeSlider(float min, float max, bool whole) {
    // The bar is 400 wide around x = 640, so it runs from 440 (minimum) to 840 (maximum). The
    // handle starts at the left end to match the minimum value set below.
    engine::Object& bar = MakeElement("Throttle", 640, 360, 400, 40);
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.minValue = min;
    slider.maxValue = max;
    slider.wholeNumbers = whole;
    engine::Object& handle = MakeElement("Handle", 440, 360, 40, 40, 1, &bar.transform());
    slider.handleRect = handle.GetComponent<engine::RectTransform>();
    engine::Object& fill = MakeElement("Fill", 640, 360, 0, 0, 0, &bar.transform(), false);
    slider.fillRect = fill.GetComponent<engine::RectTransform>();
    slider.setValue(min);  // the parts sit on their anchors, as laid out in a scene
    slider.handleRect->setAnchoredPosition(Vector2(0, 0));
    slider.fillRect->setAnchoredPosition(Vector2(0, 0));
    return slider;
  }

  // A check box row as the screens lay it out: the row takes the tap, its box (the target
  // graphic) darkens while pressed, and the tick inside it shows while on.
  struct CheckRow {
    // These refer to components owned by the scene objects, so a CheckRow is usable only while its
    // row exists.
    engine::Toggle& toggle;
    engine::Image& box;
    engine::Image& tick;
  };
  CheckRow MakeCheckRow() {
    engine::Object& row = MakeElement("Row", 640, 360, 400, 56);
    // The row's own image is made fully transparent, yet it must still receive the taps; the
    // visible parts are the box and the tick.
    row.GetComponent<engine::Image>()->color.a = 0.0f;
    engine::Object& box = MakeElement("Box", 464, 360, 48, 48, 1, &row.transform());
    engine::Object& tick = MakeElement("Tick", 464, 360, 36, 36, 2, &box.transform());
    auto& toggle = row.AddComponent<engine::Toggle>();
    toggle.graphic = tick.GetComponent<engine::Image>();
    toggle.targetGraphic = box.GetComponent<engine::Image>();
    box.GetComponent<engine::Image>()->color = engine::Color(0.5f, 0.8f, 1.0f, 1.0f);
    tick.GetComponent<engine::Image>()->setEnabled(false);  // as Awake leaves a box that starts off
    return {toggle, *box.GetComponent<engine::Image>(), *tick.GetComponent<engine::Image>()};
  }
};

// Touch x maps linearly onto the range: at 740 the finger is (740 - 440) / 400 = 0.75 along the
// bar, so the value is -1 + 0.75 * 4 = 2 and the fill is 300 wide. The y of the finger plays no
// part once the drag has begun.
TEST_F(ControlsTest, SliderFollowsTheDraggingFinger) {
  engine::Slider& slider = MakeSlider(-1.0f, 3.0f, false);
  input().TouchDown(0, Vector2(440, 360));  // on the handle at the left end
  Frames(1);
  EXPECT_FLOAT_EQ(slider.value(), -1.0f);
  input().TouchMove(0, Vector2(740, 300));  // dragging off the bar still steers it
  Frames(1);
  EXPECT_FLOAT_EQ(slider.value(), 2.0f);
  EXPECT_NEAR(slider.handleRect->ScreenRect().center().x, 740.0f, 1e-3f);
  EXPECT_NEAR(slider.fillRect->ScreenRect().width, 300.0f, 1e-3f);
  // Far past the right end at 840, so the value stops at the maximum of 3.
  input().TouchMove(0, Vector2(2000, 300));
  Frames(1);
  EXPECT_FLOAT_EQ(slider.value(), 3.0f);
  input().TouchUp(0, Vector2(2000, 300));
  // A move after the release must no longer steer; x = 440 would otherwise bring the value back to
  // -1.
  input().TouchMove(0, Vector2(440, 300));
  Frames(3);
  EXPECT_FLOAT_EQ(slider.value(), 3.0f) << "the slider keeps its value after release";
}

// With whole numbers, 4.6 rounds to 5, and -3 is clamped to the minimum 0. The tap at 840 is at
// the right end and would give 10 on a usable slider, so a value still at 0 shows that it was
// ignored.
TEST_F(ControlsTest, SliderValueIsClampedRoundedAndRespectsInteractable) {
  engine::Slider& slider = MakeSlider(0.0f, 10.0f, true);
  slider.setValue(4.6f);
  EXPECT_FLOAT_EQ(slider.value(), 5.0f);
  slider.setValue(-3.0f);
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
  slider.interactable = false;
  Tap(Vector2(840, 360));
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

// Logs the calls it receives as strings, so a test can compare their order and position in one go.
// It can be reached in two ways: as a pointer handler under the finger, and by operation name
// through CallMethod.
class Pressable : public engine::Component, public engine::PointerHandler {
  ENGINE_COMPONENT(Pressable)
 public:
  std::vector<std::string> events;
  void OnPointerDown(const engine::PointerEventData& e) override {
    events.push_back("down@" + std::to_string(int(e.position.x)));
  }
  void OnPointerUp(const engine::PointerEventData& e) override {
    events.push_back("up@" + std::to_string(int(e.position.x)));
  }
  // The string is the name that an EventTrigger entry refers to; it need not match the C++ method,
  // here Accel.
  bool CallMethod(std::string_view m) override {
    return Dispatch<Pressable>(m, {{"OnAccelSliderClick", &Pressable::Accel}});
  }
  void Accel() { events.push_back("accel"); }
};

// The press picks the control that gets the release, but the release reports where the finger
// really is: "up@100" arrives at Brake although the finger has moved onto Elsewhere.
TEST_F(ControlsTest, ReleaseGoesToThePressedControlWhereverTheFingerIs) {
  engine::Object& brake = MakeElement("Brake", 640, 360, 100, 100);
  auto& handler = brake.AddComponent<Pressable>();
  MakeElement("Elsewhere", 100, 100, 100, 100);
  input().TouchDown(0, Vector2(640, 360));
  Frames(1);
  input().TouchMove(0, Vector2(100, 100));
  input().TouchUp(0, Vector2(100, 100));
  Frames(2);
  EXPECT_EQ(handler.events, (std::vector<std::string>{"down@640", "up@100"}));
  // The count stays at the two earlier events because the tap on the disabled handler adds none.
  handler.setEnabled(false);
  Tap(Vector2(640, 360));
  EXPECT_EQ(handler.events.size(), 2u) << "a disabled handler gets nothing";
}

// The manager has a Pressable but no Slider. The PointerDown entry therefore calls the operation,
// while the PointerUp entry finds no such component and leads to a log message instead of a second
// "accel".
TEST_F(ControlsTest, EventTriggerCallsTheNamedOperation) {
  engine::Object& manager = engine::Object::Create("GamePlayManager");
  auto& target = manager.AddComponent<Pressable>();
  engine::Object& slider = MakeElement("Accelerometer", 640, 360, 100, 100);
  auto& trigger = slider.AddComponent<engine::EventTrigger>();
  trigger.triggers.push_back(
      {engine::EventTrigger::EventType::PointerDown, &manager, "Pressable", "OnAccelSliderClick"});
  trigger.triggers.push_back({engine::EventTrigger::EventType::PointerUp, &manager, "Slider", "OnAccelSliderClick"});
  // Has to exist before the tap, since the message is logged during it.
  testing_support::LogCapture log;
  Tap(Vector2(640, 360));
  EXPECT_EQ(target.events, std::vector<std::string>{"accel"});
  EXPECT_TRUE(log.Contains(
      "EventTrigger on Accelerometer: GamePlayManager has no Slider with the operation 'OnAccelSliderClick'"));
}

// There are three options, so index 9 is out of range and the selection stays at 2. Clearing the
// options sets the value back to 0 and empties the caption.
TEST_F(ControlsTest, DropdownShowsTheSelectedCaption) {
  engine::Object& obj = engine::Object::Create("Language");
  auto& caption = engine::Object::Create("Label", &obj.transform()).AddComponent<engine::Text>();
  auto& dropdown = obj.AddComponent<engine::Dropdown>();
  dropdown.captionText = &caption;
  dropdown.AddOptions({"English", "Deutsch", "Français"});
  dropdown.setValue(2);
  EXPECT_EQ(caption.text, "Français");
  dropdown.setValue(9);
  EXPECT_EQ(dropdown.value(), 2);
  dropdown.ClearOptions();
  EXPECT_EQ(dropdown.value(), 0);
  EXPECT_EQ(caption.text, "");
}

// Follows one row through a full tick, a cancelled press and an untick. The told list ends with
// exactly two entries, so neither the press alone nor the cancelled press notifies the listeners.
TEST_F(ControlsTest, CheckBoxTicksOnReleaseOverItsRowAndDarkensWhilePressed) {
  CheckRow row = MakeCheckRow();
  const engine::Color released = row.box.color;
  std::vector<bool> told;
  row.toggle.onValueChanged.Add([&told](bool on) { told.push_back(on); });
  EXPECT_FALSE(row.tick.enabled());

  input().TouchDown(0, Vector2(700, 360));  // on the label, right of the box
  Frames(1);
  EXPECT_TRUE(row.toggle.isPressed());
  EXPECT_LT(row.box.color.r, released.r);
  EXPECT_FALSE(row.toggle.isOn()) << "a press alone does not tick";
  input().TouchUp(0, Vector2(700, 360));
  Frames(1);
  EXPECT_TRUE(row.toggle.isOn());
  EXPECT_TRUE(row.tick.enabled());
  EXPECT_EQ(row.box.color, released);

  // The row covers y from 332 to 388, so a release at y = 500 is outside it. That cancels the
  // press: the tick stays as it was, but the box must still get its colour back.
  input().TouchDown(0, Vector2(700, 360));
  Frames(1);
  input().TouchMove(0, Vector2(700, 500));
  input().TouchUp(0, Vector2(700, 500));  // slid off the row first
  Frames(1);
  EXPECT_TRUE(row.toggle.isOn());
  EXPECT_EQ(row.box.color, released);

  // This tap lands on the box, which lies above the row, and still reaches the row's toggle.
  Tap(Vector2(464, 360));
  EXPECT_FALSE(row.toggle.isOn());
  EXPECT_FALSE(row.tick.enabled());
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(ControlsTest, CheckBoxThatCannotBeUsedNeitherDarkensNorTicks) {
  CheckRow row = MakeCheckRow();
  const engine::Color released = row.box.color;
  row.toggle.interactable = false;
  input().TouchDown(0, Vector2(640, 360));
  Frames(1);
  EXPECT_EQ(row.box.color, released);
  input().TouchUp(0, Vector2(640, 360));
  Frames(1);
  EXPECT_FALSE(row.toggle.isOn());
}

// The finger lifts while the row is inactive, so the release cannot be counted on to undo the
// press. Hiding the row has to end the pressed state and restore the colour, or the box would come
// back dark.
TEST_F(ControlsTest, CheckBoxHiddenWhilePressedComesBackUndarkened) {
  CheckRow row = MakeCheckRow();
  const engine::Color released = row.box.color;
  input().TouchDown(0, Vector2(640, 360));
  Frames(1);
  row.toggle.gameObject().SetActive(false);
  input().TouchUp(0, Vector2(640, 360));
  Frames(1);
  row.toggle.gameObject().SetActive(true);
  EXPECT_EQ(row.box.color, released);
  EXPECT_FALSE(row.toggle.isPressed());
}

}  // namespace
