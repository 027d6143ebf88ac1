// The whole game from its first screen against a local maker's server, with the test advert
// provider: the menu's free-coins button plays a rewarded video that pays 500 coins once; with
// no advert to fill the request it pays nothing and the toast asks the player to wait.
#include <engine/SettingsStore.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"
#include "support/LocalServer.h"
#include "support/WorldFixture.h"

namespace {

struct Fill {
  int percent;
  int coins;
  int rewards;
};

class FreeCoinsFromTheMenu : public ::testing::TestWithParam<Fill> {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root.path() / "config");
    std::ofstream(root.file("config/BaseData.json"))
        << R"({"version": {"armv7": "1.0.0"}, "RewardedAdsShowingType": 0, "RewardVideoAds": [2],
               "InterstitialAds": [2], "MenuAds": []})";
    engine::SettingsStore settings(data.file("settings.db"));
    settings.SetInt("AdFillRate", GetParam().percent);
    settings.SetInt("AdLatencyMs", 200);
    settings.SetInt("AdSeconds", 1);
  }
  testing_support::TempDir root, data, scratch;
};

TEST_P(FreeCoinsFromTheMenu, TheVideoPaysItsCoinsOnceOrNotAtAll) {
  testing_support::MakerServerProcess server(root.path().string());
  ASSERT_FALSE(server.address().empty());
  const std::string script = scratch.file("free-coins.txt");
  // The menu is up within a few seconds; the video lasts one; a second press comes after it.
  std::ofstream(script) << "4 tap FreeCoins\n7 tap CloseAd\n8 tap FreeCoins\n8.1 tap CloseAd\n";
  std::string errors;
  const auto [code, summary] = testing_support::RunGameHeadlessIn(
      data.path().string(), RAILRUN_BINARY,
      "--server " + server.address() + " --ads test --input '" + script + "' --seconds 10", &errors);
  ASSERT_EQ(code, 0) << errors;
  EXPECT_NE(summary.find("\"rewardsPaid\":" + std::to_string(GetParam().rewards)), std::string::npos) << summary;
  EXPECT_EQ(engine::SettingsStore(data.file("settings.db")).GetInt("CoinsAvalaibleInGame"), GetParam().coins) << errors;
  if (GetParam().percent == 0) {
    EXPECT_NE(errors.find("toast: Please wait, the ad is loading"), std::string::npos) << "the player is told why";
    EXPECT_EQ(summary.find("\"rewarded\":"), std::string::npos) << "no video was shown: " << summary;
  }
}

INSTANTIATE_TEST_SUITE_P(Fills, FreeCoinsFromTheMenu, ::testing::Values(Fill{100, 500, 1}, Fill{0, 0, 0}),
                         [](const auto& info) { return "Fill" + std::to_string(info.param.percent); });

}  // namespace
