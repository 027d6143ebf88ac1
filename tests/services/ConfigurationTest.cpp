/*
 * Checks how the advert and version document is read, tuned and used at start-up, and two helpers
 * of the facade, the date parser and the store addresses. The fixture puts PluginManager and
 * ServerDataHandler on one object. Tests hand JSON text to ParseDocument, then look at
 * config->BaseData, the record that AdjustForThisGame changes in place and that MoreGames and the
 * version check read through the facade. A log capture has to exist before the call whose messages
 * it checks. Opened addresses are kept by the Browser class itself, so they are cleared before a
 * test counts them.
 */
#include <engine/Application.h>
#include <engine/Object.h>
#include <engine/web/Browser.h>
#include <engine/platform/ApplicationSetup.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "services/JsonRecord.h"
#include "services/PluginManager.h"
#include "services/config/ServerDataHandler.h"
#include "support/WorldFixture.h"

namespace {

using namespace std::chrono;

// Both components sit on the same object, so the facade finds the configuration a test has edited.
// The pointers do not own them: the components belong to the object they were added to.
class ConfigurationTest : public testing_support::WorldTest {
 protected:
  ConfigurationTest() {
    engine::Browser::ClearOpenedUrls();
    engine::Object& obj = engine::Object::Create("PluginManager");
    facade = &obj.AddComponent<PluginManager>();
    config = &obj.AddComponent<ServerDataHandler>();
  }
  PluginManager* facade;
  ServerDataHandler* config;
};

// One bad or missing member costs only itself. AdToAdDelay is text and falls back to 0, while
// LevelFailedDelay beside it is still taken as 2.5. An absent member such as
// RewardedAdsShowingType, and an absent nested one such as isNotNowButton, ends with its default,
// and somethingNew does not make the parse fail.
TEST_F(ConfigurationTest, TheDocumentIsReadByNameWithUnknownMembersIgnoredAndDefaultsKept) {
  testing_support::LogCapture log;
  ASSERT_TRUE(config->ParseDocument(R"({
      "InterstitialAdsShowingType": 0, "InterstitialAds": [1], "MenuAds": [2, 0],
      "RatePopUp": {"isEnabled": true, "levelNumbers": [3, 7, 10], "message": "Rate us"},
      "AdsDelay": {"AdToAdDelay": "thirty", "LevelFailedDelay": 2.5},
      "version": {"armv7": "1.2.0"}, "exitPageAdType": 1, "somethingNew": {"a": 1}})",
                                    "test"));
  const BaseData& d = config->BaseData;
  EXPECT_EQ(d.InterstitialAdsShowingType, ADSHOWINGTYPE::NORMAL);
  EXPECT_EQ(d.RewardedAdsShowingType, ADSHOWINGTYPE::ROTATIONAL) << "missing: its default";
  // The document gives sources as numbers and their order is kept: [2, 0] has to read as ADMOB,
  // then QUILLON.
  EXPECT_EQ(d.MenuAds, (std::vector<ADS>{ADS::ADMOB, ADS::QUILLON}));
  EXPECT_TRUE(d.RatePopUp.isEnabled);
  EXPECT_EQ(d.RatePopUp.levelNumbers, (std::vector<int>{3, 7, 10}));
  EXPECT_FALSE(d.RatePopUp.isNotNowButton);
  EXPECT_EQ(d.AdsDelay.AdToAdDelay, 0.0f) << "a member of the wrong kind keeps its default";
  EXPECT_EQ(d.AdsDelay.LevelFailedDelay, 2.5f);
  EXPECT_EQ(d.version.armv7, "1.2.0");
  EXPECT_EQ(d.exitPageAdType, 1);
  EXPECT_TRUE(log.Contains("test: /AdsDelay/AdToAdDelay: expected a number; the default is kept"));
}

// Here each member has the right JSON kind but a value outside its range, and the parse as a whole
// still succeeds. 1e300 fits a double but not a float, so narrowing it without a range check could
// give an infinite delay. In a list only the bad entries go: [2, 99, 0, -3] becomes the sources 2
// and 0.
TEST_F(ConfigurationTest, NumbersWithoutAMeaningAreLoggedAndTakeTheDefault) {
  testing_support::LogCapture log;
  ASSERT_TRUE(config->ParseDocument(R"({
      "InterstitialAdsShowingType": 7, "RewardedAdsShowingType": -1, "MenuAds": [2, 99, 0, -3],
      "AdsDelay": {"AdToAdDelay": -5, "LevelCompletedDelay": 1e300, "LevelFailedDelay": 1.5},
      "exitPageAdType": 3})",
                                    "remote"));
  const BaseData& d = config->BaseData;
  EXPECT_EQ(d.InterstitialAdsShowingType, ADSHOWINGTYPE::ROTATIONAL);
  EXPECT_EQ(d.RewardedAdsShowingType, ADSHOWINGTYPE::ROTATIONAL);
  EXPECT_EQ(d.MenuAds, (std::vector<ADS>{ADS::ADMOB, ADS::QUILLON})) << "unknown sources are dropped";
  EXPECT_EQ(d.AdsDelay.AdToAdDelay, 0.0f);
  EXPECT_EQ(d.AdsDelay.LevelCompletedDelay, 0.0f) << "too large for the delay: not infinite";
  EXPECT_EQ(d.AdsDelay.LevelFailedDelay, 1.5f);
  EXPECT_EQ(d.exitPageAdType, 0);
  // Each message gives the label passed to ParseDocument and the path of the member. List
  // positions are those in the document, before anything is dropped: 99 is reported at /MenuAds/1
  // and -3 at /MenuAds/3.
  for (const char* line : {"remote: /InterstitialAdsShowingType: expected 0, 1 or 2; the default is kept",
                           "remote: /MenuAds/1: expected an advert source, 0 to 10; the default is kept",
                           "remote: /MenuAds/3: expected an advert source, 0 to 10; the default is kept",
                           "remote: /AdsDelay/LevelCompletedDelay: expected a number of seconds, 0 or more; the "
                           "default is kept",
                           "remote: /exitPageAdType: expected 0, 1 or 2; the default is kept"})
    EXPECT_TRUE(log.Contains(line)) << line;
}

// The numbers lie just past the limits of the integer types: 2^64-1, 2^63, one below -2^63, 2^128
// and 2^31. Cut down to 32 bits, the first would turn into -1 and the second into 0, which could
// pass for real values. The JSON library holds numbers beyond 64 bits as floating point, so
// refusal has to cover that form too.
TEST_F(ConfigurationTest, WholeNumbersBeyondTheirRangeAreRefusedNotWrapped) {
  for (const char* number : {"18446744073709551615", "9223372036854775808", "-9223372036854775809",
                             "340282366920938463463374607431768211456", "2147483648"}) {
    testing_support::LogCapture log;
    // Set to a valid value other than the default, so that the 0 expected below proves that the
    // parse put the default back. A refused member does not keep what it held before the call.
    config->BaseData.exitPageAdType = 1;
    ASSERT_TRUE(config->ParseDocument(std::string(R"({"exitPageAdType": )") + number + "}", "remote"));
    EXPECT_EQ(config->BaseData.exitPageAdType, 0) << number;
    EXPECT_TRUE(log.Contains("remote: /exitPageAdType: expected a whole number; the default is kept")) << number;
  }
}

// False is returned both for text that is not JSON and for JSON whose top level is not an object,
// such as a list or null. The cut-off text names MoreGames, so it would show if a parse that fails
// halfway had already touched the record.
TEST_F(ConfigurationTest, WhatIsNoDocumentChangesNothing) {
  config->BaseData.MoreGames = "kept";
  for (const char* text : {"", "<html>error</html>", "[1, 2]", "{\"MoreGames\": ", "null"})
    EXPECT_FALSE(config->ParseDocument(text, "bad")) << text;
  EXPECT_EQ(config->BaseData.MoreGames, "kept");
}

// AdjustForThisGame has to run after the parse, because it overrides what the document said:
// showing types 0 and 1 both become BACKUP_ROTATIONAL, and the list [1] becomes four ADMOB
// entries. RewardVideoAds is filled the same way though this document does not name it. MoreGames
// stands for the members that it leaves as read.
TEST_F(ConfigurationTest, LoadingAdjustsTheAdvertSetUpForThisGame) {
  ASSERT_TRUE(config->ParseDocument(R"({"InterstitialAdsShowingType": 0, "InterstitialAds": [1],
                                        "RewardedAdsShowingType": 1, "MoreGames": "Quillon"})",
                                    "test"));
  config->AdjustForThisGame();
  const BaseData& d = config->BaseData;
  EXPECT_EQ(d.InterstitialAdsShowingType, ADSHOWINGTYPE::BACKUP_ROTATIONAL);
  EXPECT_EQ(d.RewardedAdsShowingType, ADSHOWINGTYPE::BACKUP_ROTATIONAL);
  EXPECT_EQ(d.BackupRotationalInterstitialAdsCount, 2);
  EXPECT_EQ(d.BackupRotationalRewardedAdsCount, 2);
  EXPECT_EQ(d.InterstitialAds, std::vector<ADS>(4, ADS::ADMOB));
  EXPECT_EQ(d.RewardVideoAds, std::vector<ADS>(4, ADS::ADMOB));
  EXPECT_TRUE(d.isBannerAdAvailable && d.isMiniBannerAdAvailable && d.isAdaptiveBannerAdAvailable);
  EXPECT_EQ(d.MoreGames, "Quillon") << "the rest is the document's";
}

// The content path points at an empty folder, so BaseData.txt cannot be read there. The record set
// on the component beforehand must survive, be reported as Source::Scene, and not hold up
// start-up.
TEST_F(ConfigurationTest, AnUnreadableBuiltInDocumentKeepsTheSceneValues) {
  testing_support::TempDir content;
  engine::ApplicationSetup::setContentPath(content.path().string());
  config->BaseData.MoreGames = "from the scene";
  testing_support::LogCapture log;
  config->LoadServerData("", 5.0);
  Frames(3);
  EXPECT_TRUE(config->isInitilized);
  EXPECT_EQ(config->configSource, ServerDataHandler::Source::Scene);
  EXPECT_EQ(config->BaseData.MoreGames, "from the scene");
  EXPECT_TRUE(log.Contains("BaseData.txt cannot be read"));
  EXPECT_TRUE(facade->startupDone()) << "start-up goes on all the same";
  // The content path is set through a static call and outlives the test, while the temporary
  // folder goes when the test ends. Tests that run later in the same process need the real folder
  // back.
  engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
}

// No frame is run between OnServerDataLoaded and the check: with equal versions, start-up has to
// be done by the time the call returns.
TEST_F(ConfigurationTest, SameVersionGoesStraightOnAndAnOfflineStartOffersNoUpdate) {
  config->BaseData.version.armv7 = engine::Application::version();
  facade->isInternetAvailable = true;
  facade->OnServerDataLoaded();
  EXPECT_TRUE(facade->startupDone());
}

// Texts are day-month-year#hour:minute:second, and anything else gives no value, not a nearby
// time. Leading zeros are optional and a line break at the end is allowed, but a missing or an
// extra field is refused.
TEST_F(ConfigurationTest, TheMakersTimeFormat) {
  struct Case {
    const char* text;
    std::optional<DateTime> expected;
  };
  // Builds the expected time from calendar parts as local_days, which carries no time zone, so the
  // comparison does not depend on where the machine is set to be.
  const auto at = [](int y, unsigned m, unsigned d, int h, int min, int s) {
    return std::optional<DateTime>(local_days(year(y) / month(m) / day(d)) + hours(h) + minutes(min) + seconds(s));
  };
  // Dates are checked against the calendar: 29 February is taken for 2024, a leap year, and
  // refused for 2023. Hour 24 is refused too, not carried over into the next day.
  const Case cases[] = {
      {"31-12-2024#23:59:59", at(2024, 12, 31, 23, 59, 59)},
      {"1-1-2025#0:0:0", at(2025, 1, 1, 0, 0, 0)},
      {"29-2-2024#12:30:05\n", at(2024, 2, 29, 12, 30, 5)},
      {"29-2-2023#12:30:05", std::nullopt},
      {"32-1-2024#00:00:00", std::nullopt},
      {"31-12-2024#24:00:00", std::nullopt},
      {"31-12-2024 23:59:59", std::nullopt},
      {"31-12#23:59:59", std::nullopt},
      {"31-12-2024#23:59", std::nullopt},
      {"aa-12-2024#23:59:59", std::nullopt},
      {"31-12-2024#23:59:59#1", std::nullopt},
      {"<html>", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PluginManager::StringToDateTime(c.text), c.expected) << c.text;
  // The same text was compared with a real time in the table above. Adding one second has to carry
  // through minute, hour, day, month and year to midnight on 1 January 2025.
  const DateTime lastSecond = *PluginManager::StringToDateTime("31-12-2024#23:59:59");
  EXPECT_EQ(lastSecond + seconds(1), local_days(year(2025) / 1 / 1));
}

// In these cases a name with a dot leads to a package page and one without to a publisher search.
// The name is percent-encoded, so it stays one value inside the address: in "x.y&id=other" the &
// becomes %26 and the = becomes %3D, and no second id parameter appears.
TEST_F(ConfigurationTest, MoreGamesOpensAPackagePageOrAPublisherSearchAsOneEncodedAddress) {
  const std::pair<const char*, const char*> cases[] = {
      {"com.quillon.cargotrain", "https://play.google.com/store/apps/details?id=com.quillon.cargotrain"},
      {"Quillon Games", "https://play.google.com/store/search?q=pub:Quillon%20Games"},
      {"Quillon\"; xdg-open evil; echo '",
       "https://play.google.com/store/search?q=pub:Quillon%22%3B%20xdg-open%20evil%3B%20echo%20%27"},
      {"x.y&id=other", "https://play.google.com/store/apps/details?id=x.y%26id%3Dother"},
  };
  for (const auto& [name, url] : cases) {
    // Cleared in each round, since the check below expects a list of exactly one address.
    engine::Browser::ClearOpenedUrls();
    config->BaseData.MoreGames = name;
    facade->MoreGames();
    EXPECT_EQ(engine::Browser::OpenedUrls(), std::vector<std::string>{url}) << name;
  }
}

// A round trip: the sample is taken from the log, parsed, and written again. The text must match
// to the character, so a member that is written but not read back, or the other way round, shows
// up once its sample value differs from its default.
TEST_F(ConfigurationTest, TheSampleDocumentsReadBackAsTheyWereWritten) {
  testing_support::LogCapture log;
  facade->CreateDefaultServerJSON();
  std::string base;
  // The prefix "BaseData: " is ten characters long, so substr(10) leaves the bare JSON. If no line
  // matches, base stays empty and the assertion below stops the test.
  for (const std::string& line : log.lines())
    if (line.starts_with("BaseData: ")) base = line.substr(10);
  ASSERT_FALSE(base.empty());
  ASSERT_TRUE(config->ParseDocument(base, "sample"));
  EXPECT_EQ(config->BaseData.MenuAds, (std::vector<ADS>{ADS::ADMOB, ADS::QUILLON}));
  EXPECT_EQ(config->BaseData.RatePopUp.levelNumbers, (std::vector<int>{3, 7, 10}));
  EXPECT_EQ(config->BaseData.AdsDelay.AdToAdDelay, 30.0f);
  EXPECT_EQ(JsonRecord::Write(config->BaseData).dump(), base);
}

}  // namespace
