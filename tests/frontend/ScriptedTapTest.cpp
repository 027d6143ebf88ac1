/*
 * Checks how a scripted tap finds its target by name and where on the screen it presses. The
 * fixture sets up a main camera, the tests add colliders or a UI element, and a one-line script
 * fed in as an input source does the tapping. The outcome is read from the engine's input state or
 * from the log.
 */
#include <engine/input/Input.h>
#include <engine/platform/ScriptedInputSource.h>
#include <engine/physics/BoxCollider.h>
#include <engine/render/Camera.h>
#include <engine/ui/Canvas.h>
#include <gtest/gtest.h>

#include "support/UiWorldTest.h"

namespace {

// A script's tap by name on something with no UI element of that name: it presses where the
// collider's centre is on screen, seen through the main camera.
class ScriptedTapTest : public testing_support::UiWorldTest {
 protected:
  // The camera stands at z = -10 and sees towards larger z: boxes at z = 0 are in front of it and
  // one at z = -20 is behind.
  ScriptedTapTest() {
    engine::Object& eye = engine::Object::Create("Main Camera");
    eye.setTag("MainCamera");
    camera = &eye.AddComponent<engine::Camera>();
    eye.transform().setPosition({0.0f, 0.0f, -10.0f});
  }
  // The centre is an offset from the object's position, so the two add up to the point a tap
  // should hit.
  engine::BoxCollider& Box(const std::string& name, const engine::Vector3& at, const engine::Vector3& centre) {
    engine::Object& obj = engine::Object::Create(name);
    obj.transform().setPosition(at);
    auto& box = obj.AddComponent<engine::BoxCollider>();
    box.setCenter(centre);
    return box;
  }
  // The script's tap is due at time 0, so a single frame is enough for the press to show.
  engine::Vector2 PressOf(const std::string& script) {
    input().AddSource(std::make_unique<engine::ScriptedInputSource>(script, "test"));
    Frames(1);
    EXPECT_TRUE(engine::Input::screenPressedThisFrame());
    return engine::Input::pressPosition();
  }
  engine::Camera* camera = nullptr;
};

TEST_F(ScriptedTapTest, TapLandsOnTheScreenPointOfTheCollidersCentre) {
  Box("Level7", {2.0f, 1.0f, 0.0f}, {0.0f, 0.5f, 0.0f});
  // Position (2, 1, 0) plus centre (0, 0.5, 0) gives (2, 1.5, 0); a tap aimed at the object's own
  // position would miss in y.
  const engine::Vector3 expected = camera->WorldToScreenPoint({2.0f, 1.5f, 0.0f});
  const engine::Vector2 at = PressOf("0 tap Level7\n");
  EXPECT_NEAR(at.x, expected.x, 0.01f);
  EXPECT_NEAR(at.y, expected.y, 0.01f);
}

TEST_F(ScriptedTapTest, ColliderBehindTheCameraOrSwitchedOffIsNotTapped) {
  testing_support::LogCapture log;
  Box("Behind", {0.0f, 0.0f, -20.0f}, {0.0f, 0.0f, 0.0f});
  // In front of the camera, so being disabled is the only reason to pass it over.
  Box("Off", {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}).setEnabled(false);
  input().AddSource(std::make_unique<engine::ScriptedInputSource>("0 tap Behind\n0 tap Off\n", "test"));
  Frames(2);
  EXPECT_FALSE(engine::Input::screenPressedThisFrame());
  // The message carries the name given to the source and the line of the script, so both refused
  // taps can be told apart.
  EXPECT_TRUE(log.Contains("test:1: no active UI element or collider named 'Behind'"));
  EXPECT_TRUE(log.Contains("test:2: no active UI element or collider named 'Off'"));
}

TEST_F(ScriptedTapTest, UIElementOfTheNameComesFirst) {
  // A collider with the same name as the element, which the tap would have to choose if names were
  // looked up among colliders first.
  Box("Play", {3.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
  engine::Object& canvas = engine::Object::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  MakeElement("Play", 300.0f, 200.0f, 100.0f, 60.0f, 0.0f, &canvas.transform());
  const engine::Vector2 at = PressOf("0 tap Play\n");
  EXPECT_NEAR(at.x, 300.0f, 0.5f);
  EXPECT_NEAR(at.y, 200.0f, 0.5f);
}

}  // namespace
