#include <gtest/gtest.h>

#include <engine/ui/Dropdown.h>
#include <engine/ui/EventTrigger.h>
#include <engine/ui/Slider.h>

#include "support/UiWorldTest.h"

using engine::Vector2;

namespace {

class ControlsTest : public testing_support::UiWorldTest {
 protected:
  // A 400 px slider centred on the screen with a handle child (the part under the finger).
  engine::Slider& MakeSlider(float min, float max, bool whole) {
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
};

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
  input().TouchMove(0, Vector2(2000, 300));
  Frames(1);
  EXPECT_FLOAT_EQ(slider.value(), 3.0f);
  input().TouchUp(0, Vector2(2000, 300));
  input().TouchMove(0, Vector2(440, 300));
  Frames(3);
  EXPECT_FLOAT_EQ(slider.value(), 3.0f) << "the slider keeps its value after release";
}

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

class Pressable : public engine::Component, public engine::PointerHandler {
  ENGINE_COMPONENT(Pressable)
 public:
  std::vector<std::string> events;
  void OnPointerDown(const engine::PointerEventData& e) override { events.push_back("down@" + std::to_string(int(e.position.x))); }
  void OnPointerUp(const engine::PointerEventData& e) override { events.push_back("up@" + std::to_string(int(e.position.x))); }
  bool CallMethod(std::string_view m) override { return Dispatch<Pressable>(m, {{"OnAccelSliderClick", &Pressable::Accel}}); }
  void Accel() { events.push_back("accel"); }
};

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
  handler.setEnabled(false);
  Tap(Vector2(640, 360));
  EXPECT_EQ(handler.events.size(), 2u) << "a disabled handler gets nothing";
}

TEST_F(ControlsTest, EventTriggerCallsTheNamedOperation) {
  engine::Object& manager = engine::Object::Create("GamePlayManager");
  auto& target = manager.AddComponent<Pressable>();
  engine::Object& slider = MakeElement("Accelerometer", 640, 360, 100, 100);
  auto& trigger = slider.AddComponent<engine::EventTrigger>();
  trigger.triggers.push_back({engine::EventTrigger::EventType::PointerDown, &manager, "Pressable", "OnAccelSliderClick"});
  trigger.triggers.push_back({engine::EventTrigger::EventType::PointerUp, &manager, "Slider", "OnAccelSliderClick"});
  testing_support::LogCapture log;
  Tap(Vector2(640, 360));
  EXPECT_EQ(target.events, std::vector<std::string>{"accel"});
  EXPECT_TRUE(log.Contains("EventTrigger on Accelerometer: GamePlayManager has no Slider with the operation 'OnAccelSliderClick'"));
}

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

}  // namespace
