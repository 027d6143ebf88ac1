/*
 * Runs the game's front-end scenes without a window and gives tests the player's side of them:
 * load a scene, let time pass, tap an element by name and look at what it shows. Scenes are
 * registered once the game has started, before a test can load one.
 */
#pragma once
#include <engine/Object.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/input/InputSystem.h>
#include <engine/platform/Runner.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <engine/platform/WorldSetup.h>

#include <memory>
#include <string>
#include <string_view>

#include "frontend/FrontEndScenes.h"
#include "support/HeadlessGame.h"
#include "support/WorldFixture.h"

namespace frontend_testing {

// The game's front-end scenes in a fresh world, headless, with a fresh settings store.
class FrontEndTest : public testing_support::WorldTest {
 protected:
  FrontEndTest() : runner_(testing_support::StartHeadlessGame(world(), RAILRUN_CONTENT_DIR)) {
    FrontEndScenes::RegisterAll();
  }
  void Load(std::string_view scene) { ASSERT_TRUE(engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf(scene))); }
  // Counted at 60 frames a second; adding 0.5 rounds to the nearest frame instead of cutting off,
  // so 0.03 s (1.8 frames) runs 2.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  std::string Scene() const { return engine::SceneManager::GetActiveScene().name; }
  // A finger down and up on the centre of the shown UI element of that name (two frames).
  void Tap(std::string_view name) {
    engine::Object* obj = engine::Object::Find(name);
    ASSERT_NE(obj, nullptr) << name;
    const auto* image = obj->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr) << name;
    TapAt(image->ScreenRect().center());
  }
  void TapAt(engine::Vector2 at) {
    engine::InputSystem* input = engine::InputSystem::Current();
    // Down and up must carry the same finger number to count as one touch.
    input->TouchDown(7, at);
    input->TouchUp(7, at);
    Frames(2);
  }
  // A function returning a value cannot use ASSERT, hence EXPECT. The name must belong to a
  // findable object that carries a T.
  template <class T>
  T& On(std::string_view name) {
    engine::Object* obj = engine::Object::Find(name);
    EXPECT_NE(obj, nullptr) << name;
    T* found = obj ? obj->GetComponent<T>() : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // A missing object or one without a canvas counts as off, not as a failure.
  bool CanvasOn(std::string_view name) {
    engine::Object* obj = engine::Object::Find(name);
    return obj && obj->GetComponent<engine::Canvas>() && obj->GetComponent<engine::Canvas>()->enabled();
  }
  static int Stored(const std::string& key) { return engine::Settings::GetInt(key); }

 private:
  std::unique_ptr<engine::Runner> runner_;
};

}  // namespace frontend_testing
