/*
 * Follows a text from the table file through the reader to the labels that show it. The stored
 * LanguageIndex picks the column; SetLanguageIndex changes it and pushes the new text to the
 * registered observers, and a starting handler takes an index from the system locale when none is
 * stored. While isSceneLoading is set, observers wait for the scene-loaded update instead of
 * filling themselves. The observer list and that flag are static, so LocalizationTest resets them
 * for each test.
 */
#include <gtest/gtest.h>

#include <string>

#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/World.h>
#include <engine/platform/WorldSetup.h>

#include "languages/LanguageHandler.h"
#include "LocalizationFixture.h"

namespace {

using engine::Settings::GetInt;
using engine::Settings::HasKey;
using engine::Settings::SetInt;

// No handler exists here: the static lookup goes by the stored index at the time of the call, so
// writing the setting is enough to change the language.
TEST_F(LocalizationTest, TextOfTheStoredLanguage) {
  LoadTable(kTwoLanguages);
  EXPECT_EQ(Localization::TextReader::numberOfLanguages, 2);
  EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("hello"), "Hello");
  SetInt("LanguageIndex", 1);
  EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("hello"), "Bonjour");
  EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("missing"), "");
}

TEST_F(LocalizationTest, SetLanguageIndexByIndexAndByName) {
  LoadTable(kTwoLanguages);
  LanguageHandler& handler = StartedHandler();
  RecordingObserver& label = NewObserver("bye");

  handler.SetLanguageIndex(1);
  EXPECT_EQ(GetInt("LanguageIndex"), 1);
  EXPECT_EQ(label.received.back(), "Au revoir");

  handler.SetLanguageIndex("english");
  EXPECT_EQ(GetInt("LanguageIndex"), 0);
  EXPECT_EQ(label.received.back(), "Bye");

  handler.SetLanguageIndex("FRENCH");
  EXPECT_EQ(GetInt("LanguageIndex"), 1);

  // A name with no column changes neither the index nor the label, so the count of updates must
  // stand still.
  const size_t updates = label.received.size();
  handler.SetLanguageIndex("Klingon");
  EXPECT_EQ(GetInt("LanguageIndex"), 1);
  EXPECT_EQ(label.received.size(), updates);
}

TEST_F(LocalizationTest, FirstStartTakesTheSystemLanguage) {
  // Has to be in place before the handler starts, because that is when the locale is turned into
  // an index.
  ScopedLocale french("fr_FR.UTF-8");
  LoadTable(kTwoLanguages);
  StartedHandler();
  EXPECT_EQ(GetInt("LanguageIndex", -1), 1);
  EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("hello"), "Bonjour");
}

TEST_F(LocalizationTest, SystemLanguageWithoutAColumnLeavesTheIndexUnset) {
  ScopedLocale japanese("ja_JP.UTF-8");
  LoadTable(kTwoLanguages);
  StartedHandler();
  EXPECT_FALSE(HasKey("LanguageIndex"));
  EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("hello"), "Hello");
}

TEST_F(LocalizationTest, LaterStartKeepsTheStoredChoice) {
  ScopedLocale french("fr_FR.UTF-8");
  SetInt("LanguageIndex", 0);
  LoadTable(kTwoLanguages);
  RecordingObserver& label = NewObserver("hello");
  // The label fills itself when enabled; clearing that leaves only what the handler's start sends,
  // which must be a single update.
  label.received.clear();
  StartedHandler();
  EXPECT_EQ(GetInt("LanguageIndex"), 0);
  ASSERT_EQ(label.received.size(), 1u);
  EXPECT_EQ(label.received[0], "Hello");
}

TEST_F(LocalizationTest, StoredIndexPastTheLastColumnFallsBackToTheFirst) {
  LoadTable(kTwoLanguages);
  // With two columns the valid indexes are 0 and 1, so 2 is the first one too high. Each pass
  // captures its own log: several reads of one stored value give one line, and the next bad value
  // is reported anew.
  for (int stored : {2, 9, -1}) {
    SCOPED_TRACE(stored);
    SetInt("LanguageIndex", stored);
    testing_support::LogCapture log;
    EXPECT_EQ(LanguageHandler::currentLanguageIndex(), 0);
    EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("hello"), "Hello");
    EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("bye"), "Bye");
    EXPECT_EQ(log.lines().size(), 1u) << "the fallback is reported once";
    EXPECT_EQ(GetInt("LanguageIndex"), stored) << "the stored choice is kept";
  }
}

TEST_F(LocalizationTest, MissingTableIsLoggedAndGivesEmptyTexts) {
  testing_support::LogCapture log;
  engine::Object::Create("TextReader").AddComponent<Localization::TextReader>();
  EXPECT_TRUE(log.Contains("MultiLanguageData.txt' could not be read"));
  EXPECT_EQ(Localization::TextReader::numberOfLanguages, 0);
  LanguageHandler& handler = StartedHandler();
  RecordingObserver& label = NewObserver("hello");
  handler.SetLanguageIndex("english");
  EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("hello"), "");
  // No column is called english here, so the only text is the empty one the label got on being
  // enabled.
  EXPECT_EQ(label.received, std::vector<std::string>{""});
}

TEST_F(LocalizationTest, ResourceFileNameChoosesTheTable) {
  WriteTable("Key\tGerman\nhello\tHallo\n", "OtherTable");
  auto& obj = engine::Object::Create("TextReader");
  // The reader loads its table as it wakes, so the object stays inactive until the file name is
  // set.
  obj.SetActive(false);
  obj.AddComponent<Localization::TextReader>().resourceFileName = "OtherTable";
  obj.SetActive(true);
  EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("hello"), "Hallo");
}

TEST_F(LocalizationTest, AReaderInALaterSceneKeepsTheFirstTable) {
  Localization::TextReader& first = LoadTable(kTwoLanguages);
  WriteTable("Key\tGerman\nhello\tHallo\n", "OtherTable");
  auto& later = engine::Object::Create("LaterReader");
  later.SetActive(false);
  later.AddComponent<Localization::TextReader>().resourceFileName = "OtherTable";
  later.SetActive(true);
  // Gives the engine a frame to remove the second reader's object before Find looks for it; the
  // reference to it must not be used from here on.
  Frames(1);
  EXPECT_EQ(Localization::TextReader::Instance.get(), &first);
  EXPECT_EQ(LanguageHandler::GetCurrentLanguageText("hello"), "Hello");
  EXPECT_EQ(engine::Object::Find("LaterReader"), nullptr) << "the second reader goes away";
}

TEST_F(LocalizationTest, ObserversFollowEnableAndDisableInRegistrationOrder) {
  LoadTable(kTwoLanguages);
  LanguageHandler& handler = StartedHandler();
  RecordingObserver& first = NewObserver("hello", "First");
  RecordingObserver& second = NewObserver("bye", "Second");
  EXPECT_EQ(first.received, std::vector<std::string>{"Hello"}) << "an observer enabled after loading fills itself";

  first.received.clear();
  second.received.clear();
  handler.SetLanguageIndex(1);
  EXPECT_EQ(first.received, std::vector<std::string>{"Bonjour"});
  EXPECT_EQ(second.received, std::vector<std::string>{"Au revoir"});
  ASSERT_EQ(LanguageHandler::observers.size(), 2u);
  EXPECT_EQ(LanguageHandler::observers[0].get(), &first);

  // Disabling takes this observer out of the updates, so its count stays at the one text received
  // above.
  second.gameObject().SetActive(false);
  handler.SetLanguageIndex(0);
  EXPECT_EQ(second.received.size(), 1u) << "a disabled observer is left alone";
  EXPECT_EQ(first.received.back(), "Hello");

  // The frame completes the destruction. With one observer destroyed and the other disabled, the
  // next update has nobody to reach and the list ends up empty.
  engine::Object::Destroy(first.gameObject());
  Frames(1);
  handler.SetLanguageIndex(1);
  EXPECT_TRUE(LanguageHandler::observers.empty());
}

TEST_F(LocalizationTest, ShowKeyShowsTheNewKeyAtOnce) {
  LoadTable(kTwoLanguages);
  SetInt("LanguageIndex", 1);
  // No handler is created, so the new text comes from ShowKey itself and not from a language
  // change.
  RecordingObserver& label = NewObserver("hello");
  label.ShowKey("bye");
  EXPECT_EQ(label.key, "bye");
  EXPECT_EQ(label.received.back(), "Au revoir");
}

// Builds a scene with a handler and a label observer, counting how the label was filled.
class SceneLoadingTest : public LocalizationTest {
 protected:
  // Static because the scene builder captures nothing and stays registered beyond the call that
  // added it.
  static inline RecordingObserver* sceneLabel = nullptr;
  static inline std::vector<size_t> receivedDuringBuild;

  // Two tests ask for LanguageSceneA, so a name is registered only if it is not there yet.
  static int SceneIndex(const char* name) {
    if (!engine::SceneManager::Exists(name)) {
      engine::SceneManager::Register(name, [] {
        engine::Object::Create("LanguageHandler").AddComponent<LanguageHandler>();
        auto& label = engine::Object::Create("Label").AddComponent<RecordingObserver>();
        // Setting the key after the component woke is early enough here, because a label in a
        // loading scene is not filled until the scene-loaded update.
        label.key = "hello";
        sceneLabel = &label;
        return true;
      });
    }
    return engine::SceneManager::BuildIndexOf(name);
  }
};

TEST_F(SceneLoadingTest, ObserversOfALoadingSceneAreFilledOnceByTheSceneLoadedUpdate) {
  LoadTable(kTwoLanguages);
  SetInt("LanguageIndex", 1);
  LanguageHandler::isSceneLoading = true;  // as at process start

  engine::WorldSetup::LoadSceneNow(world(), SceneIndex("LanguageSceneA"));
  ASSERT_NE(sceneLabel, nullptr);
  EXPECT_EQ(sceneLabel->received, std::vector<std::string>{"Bonjour"});
  EXPECT_FALSE(LanguageHandler::isSceneLoading);

  // The next scene: unloading marks loading again, so its label is filled once too.
  engine::WorldSetup::LoadSceneNow(world(), SceneIndex("LanguageSceneB"));
  // The builder ran again, so sceneLabel now points to the second scene's label. A single entry
  // means it was not also filled on being enabled.
  EXPECT_EQ(sceneLabel->received, std::vector<std::string>{"Bonjour"});
  EXPECT_FALSE(LanguageHandler::isSceneLoading);
  EXPECT_EQ(LanguageHandler::observers.size(), 1u) << "the first scene's label left with its scene";

  RecordingObserver& popup = NewObserver("bye", "Popup");
  EXPECT_EQ(popup.received, std::vector<std::string>{"Au revoir"});
}

TEST_F(SceneLoadingTest, ObserverEnabledWhileLoadingWaitsForTheSceneLoadedUpdate) {
  LoadTable(kTwoLanguages);
  LanguageHandler::isSceneLoading = true;
  RecordingObserver& early = NewObserver("hello", "Early");
  // Without this the load would take the observer away together with the old scene.
  engine::Object::DontDestroyOnLoad(early.gameObject());
  EXPECT_TRUE(early.received.empty());
  engine::WorldSetup::LoadSceneNow(world(), SceneIndex("LanguageSceneA"));
  EXPECT_EQ(early.received, std::vector<std::string>{"Hello"});
  EXPECT_EQ(LanguageHandler::observers.size(), 2u);
}

}  // namespace
