/*
 * Reads the language table under RAILRUN_CONTENT_DIR and checks it as data. The first test looks
 * for gaps: missing languages or keys, empty texts and stray carriage returns. The second follows
 * locale names through LanguageNameOfLocale and SetLanguageIndex to the column they select.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <engine/Application.h>
#include <engine/Object.h>
#include <engine/platform/ApplicationSetup.h>

#include "LocalizationFixture.h"

namespace {

// Every key the game looks up: tutorial hints, train names, service toasts.
const std::vector<std::string> kGameKeys = {
    "hint1", "hint2", "hint3", "hint4", "hint5", "hint6", "hint7", "hint8", "hint9", "hint10", "hint11", "hint15",
    "hint16", "lancemanScot", "trainsRiviera", "middingtonRail", "tinnymanFlight", "ornishScot", "cathredalFlyer",
    "doresetBelle", "jetsetterDream", "highlandTrack", "lancastrianTrotdoresetBelle", "Thank You for Your Feedback",
    "Facebook App Not Installed", "WhatsApp Not Installed", "Twitter App Not Installed", "Instagram App Not Installed",
    "Network Not Available", "Internet Not Available", "Please Wait Ad Loading", "Please Agree Privacy Policy",
    "Please Agree User Agreement", "Authentication Failed", "Please Select At Least One Friend"};

TEST_F(LocalizationTest, ShippedTableHasEveryKeyInEveryLanguage) {
  // Replaces the temporary folder set by the fixture, whose destructor puts the old path back. It
  // must come before the reader is added, because adding it loads the table.
  engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
  testing_support::LogCapture log;
  auto& reader = engine::Object::Create("TextReader").AddComponent<Localization::TextReader>();
  // Short rows and bytes that are not UTF-8 are logged while the table is parsed, so an empty log
  // rules out both.
  EXPECT_TRUE(log.lines().empty());

  std::vector<std::string> names;
  for (const auto& language : reader.allLanguages) names.push_back(language.name);
  for (const char* wanted : {"ENGLISH", "FRENCH", "GERMAN", "SPANISH", "PORTUGUESE"})
    EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;

  for (const auto& language : reader.allLanguages) {
    // Going by the wanted keys catches one that a language lacks; the loop over the pairs below
    // also covers texts that kGameKeys does not list.
    for (const std::string& key : kGameKeys) {
      const auto it = language.keyValuePair.find(key);
      EXPECT_TRUE(it != language.keyValuePair.end() && !it->second.empty()) << language.name << ": " << key;
    }
    for (const auto& [key, text] : language.keyValuePair) {
      EXPECT_FALSE(text.empty()) << language.name << ": " << key;
      // A carriage return would come from CR LF line ends, which the parser leaves on the text of
      // the last column.
      EXPECT_EQ(text.find('\r'), std::string::npos) << language.name << ": " << key;
    }
  }
}

TEST_F(LocalizationTest, ShippedTableHasAColumnForEachSupportedSystemLanguage) {
  engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
  auto& reader = engine::Object::Create("TextReader").AddComponent<Localization::TextReader>();
  LanguageHandler& handler = StartedHandler();
  const std::pair<const char*, const char*> cases[] = {
      {"fr_FR", "FRENCH"}, {"de_DE", "GERMAN"}, {"es_ES", "SPANISH"}, {"pt_BR", "PORTUGUESE"}, {"en_GB", "ENGLISH"}};
  for (const auto& [locale, column] : cases) {
    SCOPED_TRACE(locale);
    // A name without a column leaves the index where the case before put it, so the check below
    // would see the wrong column. English comes last for a reason that matters here: after
    // Portuguese it cannot pass merely because index 0 is the default.
    handler.SetLanguageIndex(engine::Application::LanguageNameOfLocale(locale));
    EXPECT_EQ(reader.allLanguages[static_cast<size_t>(LanguageHandler::currentLanguageIndex())].name, column);
  }
}

}  // namespace
