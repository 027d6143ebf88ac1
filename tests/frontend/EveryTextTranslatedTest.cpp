#include <engine/Application.h>
#include <engine/SettingsStore.h>
#include <engine/render/TextMesh.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "core/GlobalVariables.h"
#include "frontend/TrainSelectionHandler.h"
#include "languages/LanguageHandler.h"
#include "languages/TextReader.h"
#include "level/run/GamePlayManager.h"
#include "level/world/ThemeScene.h"
#include "services/bridge/NativeDialog.h"
#include "services/bridge/NativeFunctionalities.h"
#include "services/bridge/QuillonLibHandler_Quillon.h"
#include "services/desktop/GamesServiceView.h"
#include "services/desktop/LocalGamesService.h"
#include "services/desktop/TestAdvertView.h"
#include "services/desktop/TestAdvertising.h"
#include "services/social/FacebookRequestFriendsHandler.h"
#include "services/social/LoginSceneCalls.h"

namespace {

// Every screen walked in every language: each text the player can see is a translation of the
// table in the chosen language, a language's own name (the language buttons), the game's name,
// or a number.
class EveryTextTranslatedTest : public frontend_testing::FrontEndTest {
 protected:
  EveryTextTranslatedTest() {
    ThemeScene::RegisterAll();
    LoginSceneCalls::Register();
    FacebookRequestFriendsHandler::Register();
  }

  // The texts of the chosen language, read from the shipped table.
  std::set<std::string> Allowed(int language) const {
    const auto table = Localization::TextReader::ParseTable(ReadTable());
    std::set<std::string> allowed;
    for (const auto& [key, text] : table.at(static_cast<size_t>(language)).keyValuePair) allowed.insert(text);
    for (const auto& column : table) allowed.insert(column.keyValuePair.at("languageName"));
    allowed.insert(engine::Application::productName());  // the services' dialogs are titled with the game's name
    return allowed;
  }
  static std::string ReadTable() {
    std::ifstream in(std::string(RAILRUN_CONTENT_DIR) + "/MultiLanguageData.txt");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static constexpr const char* kNumber = "[-+]?[0-9][0-9.,:\\s\xC2\xA0/]*( ?(%|kW|mm|km/h|m|s))?";
  // A figure, a time, a percentage or a measure, grouped by any language's rule, or "Level 12",
  // or a table text whose places ("{0}") hold such numbers.
  static bool IsNumber(const std::string& text, const std::set<std::string>& allowed) {
    static const std::regex number(kNumber, std::regex::extended | std::regex::icase);
    if (std::regex_match(text, number)) return true;
    for (const std::string& filled : allowed)
      if (filled.find('{') != std::string::npos && std::regex_match(text, WithPlaces(filled))) return true;
    // A translated word and a number: "Level 12", "x2".
    const size_t space = text.rfind(' ');
    return space != std::string::npos && allowed.count(text.substr(0, space)) &&
           std::regex_match(text.substr(space + 1), number);
  }
  // The table text as a pattern: its words as written, a number in each of its places.
  static std::regex WithPlaces(const std::string& filled) {
    static const std::regex special(R"([\]\[.^$|()*+?\\])");
    static const std::regex place("\\{[0-9]\\}");
    const std::string escaped = std::regex_replace(filled, special, "\\$&");
    return std::regex(std::regex_replace(escaped, place, std::string("(") + kNumber + ")"),
                      std::regex::extended | std::regex::icase);
  }
  void ExpectTranslated(const std::string& where, int language) {
    const std::set<std::string> allowed = Allowed(language);
    struct Shown {
      std::string name, text;
      bool list;
    };
    std::vector<Shown> shown;
    for (engine::Text* text : engine::Object::FindObjectsOfType<engine::Text>())
      shown.push_back({text->gameObject().name(), text->text, text->gameObject().GetComponentInParent<GamesServiceView>() != nullptr});
    for (engine::TextMesh* text : engine::Object::FindObjectsOfType<engine::TextMesh>())
      shown.push_back({text->gameObject().name(), text->text, false});
    EXPECT_FALSE(shown.empty()) << where;
    for (const auto& [name, text, list] : shown)
      for (const std::string& cell : list ? Cells(text) : std::vector<std::string>{text})
        if (!cell.empty() && !allowed.count(cell) && !IsNumber(cell, allowed))
          ADD_FAILURE() << where << " in language " << language << ": \"" << name << "\" shows \"" << cell << "\"";
  }
  // The games service's list as the player reads it: line by line, each line's columns (three
  // spaces apart) on their own, after its check box.
  static std::vector<std::string> Cells(const std::string& text) {
    static const std::regex box("^\\[(x| +)\\] +");
    std::vector<std::string> cells;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      line = std::regex_replace(line, box, "");
      for (size_t from = 0; from <= line.size();) {
        const size_t gap = std::min(line.find("   ", from), line.size());
        cells.push_back(line.substr(from, gap - from));
        from = line.find_first_not_of(' ', gap);
        if (from == std::string::npos) break;
      }
    }
    return cells;
  }
  // The games service's leaderboard and achievements, for a player whose name is not known.
  void ExpectGamesServiceTranslated(int language) {
    const char* user = std::getenv("USER");
    const std::string saved = user ? user : "";
    unsetenv("USER");
    LocalGamesService games;
    games.ShowLeaderboard("leaderboard");
    Frames(1);
    ExpectTranslated("the leaderboard", language);
    games.ShowAchievements();
    Frames(1);
    ExpectTranslated("the achievements", language);
    if (GamesServiceView* view = engine::Object::FindObjectOfType<GamesServiceView>()) view->Close();
    if (user) setenv("USER", saved.c_str(), 1);
  }
  // The test provider's overlay: a banner, and each kind of advert counting down and over.
  void ExpectTestAdvertsTranslated(int language) {
    TestAdvertising ads({.fillRate = 100, .latencySeconds = 0.0, .advertSeconds = 0.5});
    std::unique_ptr<BannerAd> banner = ads.CreateBanner("banner", BannerType::MiniBanner, AdPosition::Bottom);
    banner->Load();
    banner->Show();
    const std::unique_ptr<FullScreenAd> adverts[] = {ads.CreateInterstitial("interstitial"),
                                                     ads.CreateRewarded("rewarded"), ads.CreateAppOpen("app open")};
    for (const std::unique_ptr<FullScreenAd>& advert : adverts) {
      advert->Load();
      ads.Update();
      advert->Show();
      Frames(1);
      TestAdvertView* view = engine::Object::FindObjectOfType<TestAdvertView>();
      ASSERT_TRUE(view && view->shown()) << "the test advert is up";
      ExpectTranslated("the test advert", language);
      Seconds(0.6f);
      ExpectTranslated("the test advert, over", language);
      view->Close();
    }
  }
};

TEST_F(EveryTextTranslatedTest, EveryScreenInEveryLanguage) {
  const std::string scenes[] = {"MenuScene", "LoadingScene", "TrainSelection", "LevelSelection",
                                "LoginScene", "FriendsScene", "DesertTheme_Oil"};
  const int languages = static_cast<int>(Localization::TextReader::ParseTable(ReadTable()).size());
  ASSERT_EQ(languages, 6);
  for (int language = 0; language < languages; ++language) {
    engine::Settings::SetInt("LanguageIndex", language);
    for (const std::string& scene : scenes) {
      GlobalVariables::iCurrentLevel = 1;
      GlobalVariables::i_CurrentTrainSelected = 0;
      Load(scene);
      Seconds(3.0f);
      ExpectTranslated(Scene(), language);
      if (scene == "MenuScene") {
        // The services' own dialog and loading indicator over the menu.
        auto& bridge = engine::Object::Create("PluginManager").AddComponent<QuillonLibHandler_Quillon>();
        Frames(1);
        bridge.ShowAlertDialog("Do you want to exit", "Yes", "No", NativeDialogType::EXITPAGE);
        bridge.ShowLoading();
        Frames(1);
        ExpectTranslated("the services' dialog", language);
        bridge.nativeFunctionalities()->dialog()->Answer("no");
        bridge.DismissLoading();
        engine::Object::Destroy(bridge.gameObject());
        ExpectTestAdvertsTranslated(language);
        ExpectGamesServiceTranslated(language);
      } else if (scene == "TrainSelection") {
        // Every train's details: names, power types and figures.
        for (int train = 2; train <= 10; ++train) {
          TrainSelectionHandler::Instance->OnButtonClick("Next");
          Seconds(2.4f);
          ExpectTranslated("train " + std::to_string(train), language);
          EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, train - 1);
        }
      } else if (scene == "DesertTheme_Oil") {
        GamePlayManager::Instance->mb_isCrashed = true;
        ASSERT_TRUE(GamePlayManager::Instance->CallMethod("ShowLevelFailedPopUp"));
        Seconds(1.0f);
        ExpectTranslated("the failed level", language);
        EXPECT_EQ(On<engine::Text>("LF_Title").text, LanguageHandler::GetCurrentLanguageText("failCrashed"));
        GamePlayManager::Instance->mb_isCrashed = false;
      }
    }
  }
}

}  // namespace
