/*
 * Checks that each kind of language observer puts the right text or sprite on its target when the
 * language changes. The tests load a two-language table, start a handler and create observers,
 * then call SetLanguageIndex and read the result back from the target. Text kinds are judged by
 * the words of the table, picture kinds by a position in their own sprite list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <engine/Object.h>
#include <engine/SettingsStore.h>
#include <engine/render/SpriteRenderer.h>
#include <engine/render/TextMesh.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include "LocalizationFixture.h"
#include "languages/ImageObserver.h"
#include "languages/SpriteeObserver.h"
#include "languages/TextObserver.h"
#include "languages/UITextObserver.h"
#include "languages/UITextObserver3D.h"

namespace {

// Each element is its own allocation, so comparing pointers tells which list position was shown.
std::vector<std::shared_ptr<engine::Sprite>> Sprites(int n) {
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (int i = 0; i < n; ++i) sprites.push_back(std::make_shared<engine::Sprite>());
  return sprites;
}

// An observer of kind O on a new object that also holds its target T, wired before it wakes.
template <class O, class T>
O& MakeObserver(const std::string& key) {
  auto& obj = engine::Object::Create(std::string(O::kTypeName));
  obj.SetActive(false);
  T& target = obj.AddComponent<T>();
  O& observer = obj.AddComponent<O>();
  observer.key = key;
  // The member test is settled at compile time: a kind with a textHolder gets the target there,
  // and the others must have a targetImg or the template does not compile.
  if constexpr (requires { observer.textHolder; })
    observer.textHolder = &target;
  else
    observer.targetImg = &target;
  obj.SetActive(true);
  return observer;
}

TEST_F(LocalizationTest, TextObserversShowTheTextOfTheirKey) {
  LoadTable(kTwoLanguages);
  LanguageHandler& handler = StartedHandler();
  auto& ui = MakeObserver<UITextObserver, engine::Text>("hello");
  auto& mesh = MakeObserver<TextObserver, engine::TextMesh>("bye");
  auto& page = MakeObserver<UITextObserver3D, engine::TextMesh>("hello");
  // No SetLanguageIndex call has been made yet, so an observer created after the handler started
  // must already have received the current language, column 0.
  EXPECT_EQ(ui.textHolder->text, "Hello");
  EXPECT_EQ(mesh.textHolder->text, "Bye");
  EXPECT_EQ(page.textHolder->text, "Hello");

  handler.SetLanguageIndex(1);
  EXPECT_EQ(ui.textHolder->text, "Bonjour");
  EXPECT_EQ(mesh.textHolder->text, "Au revoir");
  EXPECT_EQ(page.textHolder->text, "Bonjour");
}

TEST_F(LocalizationTest, ImageObserversPickTheSpriteOfTheLanguageIndex) {
  LoadTable(kTwoLanguages);
  LanguageHandler& handler = StartedHandler();
  auto& image = MakeObserver<ImageObserver, engine::Image>("no such key");
  auto& world = MakeObserver<SpriteeObserver, engine::SpriteRenderer>("hello");
  // The lists are filled after the observers woke, so index 0 is set again to make them pick from
  // the new sprites.
  image.sourceSprites = world.sourceSprites = Sprites(2);
  handler.SetLanguageIndex(0);
  EXPECT_EQ(image.targetImg->sprite, image.sourceSprites[0]);
  EXPECT_EQ(world.targetImg->sprite, world.sourceSprites[0]);

  handler.SetLanguageIndex(1);
  EXPECT_EQ(image.targetImg->sprite, image.sourceSprites[1]);
  EXPECT_EQ(world.targetImg->sprite, world.sourceSprites[1]);
}

TEST_F(LocalizationTest, ImageObserverWithoutASpriteForTheLanguageKeepsItsPicture) {
  LoadTable(kTwoLanguages);
  LanguageHandler& handler = StartedHandler();
  auto& image = MakeObserver<ImageObserver, engine::Image>("");
  // One sprite covers index 0 only; index 1 is past the end, so the old picture stays and a line
  // is logged.
  image.sourceSprites = Sprites(1);
  handler.SetLanguageIndex(0);
  testing_support::LogCapture log;
  handler.SetLanguageIndex(1);
  EXPECT_EQ(image.targetImg->sprite, image.sourceSprites[0]);
  EXPECT_TRUE(log.Contains("No sprite for language 1"));
}

TEST_F(LocalizationTest, ObserverWithoutTargetIsHarmless) {
  LoadTable(kTwoLanguages);
  LanguageHandler& handler = StartedHandler();
  auto& obj = engine::Object::Create("Bare");
  obj.AddComponent<UITextObserver>().key = "hello";
  obj.AddComponent<ImageObserver>();
  handler.SetLanguageIndex(1);
  SUCCEED();
}

}  // namespace
