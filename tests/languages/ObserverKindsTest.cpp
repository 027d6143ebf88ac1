/*
 * Runs two concrete observers, one for a UI text and one for a text mesh, against a loaded table
 * and a started handler. MakeObserver puts observer and target on one object; enabling that object
 * and later changes of language both write to the target.
 */
#include <gtest/gtest.h>

#include <engine/Object.h>
#include <engine/SettingsStore.h>
#include <engine/render/TextMesh.h>
#include <engine/ui/Text.h>

#include "LocalizationFixture.h"
#include "languages/TextObserver.h"
#include "languages/UITextObserver.h"

namespace {

// An observer of kind O on a new object that also holds its target T, wired before it wakes.
template <class O, class T>
O& MakeObserver(const std::string& key) {
  auto& obj = engine::Object::Create(std::string(O::kTypeName));
  // Enabling fills the target, so key and textHolder must be set while the object is inactive.
  obj.SetActive(false);
  T& target = obj.AddComponent<T>();
  O& observer = obj.AddComponent<O>();
  observer.key = key;
  observer.textHolder = &target;
  obj.SetActive(true);
  return observer;
}

TEST_F(LocalizationTest, TextObserversShowTheTextOfTheirKey) {
  LoadTable(kTwoLanguages);
  LanguageHandler& handler = StartedHandler();
  auto& ui = MakeObserver<UITextObserver, engine::Text>("hello");
  auto& mesh = MakeObserver<TextObserver, engine::TextMesh>("bye");
  EXPECT_EQ(ui.textHolder->text, "Hello");
  EXPECT_EQ(mesh.textHolder->text, "Bye");

  handler.SetLanguageIndex(1);
  EXPECT_EQ(ui.textHolder->text, "Bonjour");
  EXPECT_EQ(mesh.textHolder->text, "Au revoir");
}

TEST_F(LocalizationTest, ObserverWithoutTargetIsHarmless) {
  LoadTable(kTwoLanguages);
  LanguageHandler& handler = StartedHandler();
  auto& obj = engine::Object::Create("Bare");
  // The object is already active, so each component wakes before it has a key, and neither has a
  // textHolder when the language changes. The test passes if nothing crashes.
  obj.AddComponent<UITextObserver>().key = "hello";
  obj.AddComponent<TextObserver>().key = "bye";
  handler.SetLanguageIndex(1);
  SUCCEED();
}

}  // namespace
