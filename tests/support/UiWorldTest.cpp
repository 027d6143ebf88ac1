/*
 * Adds the input, UI and tween systems to the test world, fixes the screen size, and offers
 * helpers to place UI elements and tap on them.
 */
#include "support/UiWorldTest.h"

#include <engine/render/Screen.h>
#include <engine/platform/ScreenSetup.h>

namespace testing_support {

// The old screen size is saved in the initialiser list, before the body changes it, so the
// destructor can put it back.
UiWorldTest::UiWorldTest()
    : input_(&world().AddSystem(std::make_unique<engine::InputSystem>())),
      tweens_(nullptr),
      savedWidth_(engine::Screen::width()),
      savedHeight_(engine::Screen::height()) {
  world().AddSystem(std::make_unique<engine::UISystem>());
  tweens_ = &world().AddSystem(std::make_unique<engine::TweenSystem>());
  engine::ScreenSetup::SetResolution(1280, 720);
}

UiWorldTest::~UiWorldTest() { engine::ScreenSetup::SetResolution(savedWidth_, savedHeight_); }

engine::Object& UiWorldTest::MakeElement(const std::string& name, float x, float y, float w, float h, float z,
                                         engine::Transform* parent, bool withImage) {
  engine::Object& obj = engine::Object::Create(name, parent);
  obj.transform().setPosition(engine::Vector3(x, y, z));
  obj.AddComponent<engine::RectTransform>().setSizeDelta(engine::Vector2(w, h));
  if (withImage) obj.AddComponent<engine::Image>();
  return obj;
}

// Both touches are queued before any frame runs; the second frame is needed for the release to be
// handled.
void UiWorldTest::Tap(engine::Vector2 at, int finger) {
  input_->TouchDown(finger, at);
  input_->TouchUp(finger, at);
  Frames(2);
}

}  // namespace testing_support
