// A rewarded video's coins are on disk by the time the game says they are paid: the game killed
// with SIGKILL at that very line keeps them.
#include <engine/SettingsStore.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"
#include "support/LocalServer.h"
#include "support/WorldFixture.h"

namespace {

TEST(KilledAfterReward, TheCoinsOfARewardAcknowledgedAreInTheStoreReopened) {
  testing_support::TempDir root, data, scratch;
  std::filesystem::create_directories(root.path() / "config");
  std::ofstream(root.file("config/BaseData.json"))
      << R"({"version": {"armv7": "1.0.0"}, "RewardedAdsShowingType": 0, "RewardVideoAds": [2],
             "InterstitialAds": [2], "MenuAds": []})";
  {
    engine::SettingsStore settings(data.file("settings.db"));
    settings.SetInt("AdLatencyMs", 100);
    settings.SetInt("AdSeconds", 1);
    settings.SetInt("CoinsAvalaibleInGame", 40);
  }
  testing_support::MakerServerProcess server(root.path().string());
  ASSERT_FALSE(server.address().empty());
  const std::string script = scratch.file("free-coins.txt");
  std::ofstream(script) << "4 tap FreeCoins\n";  // the video's countdown runs out by itself

  const std::string log = testing_support::KillGameOnLogLine(
      data.path().string(), RAILRUN_BINARY,
      "--server " + server.address() + " --ads test --input '" + script + "' --seconds 20",
      "toast: 500 coins added", std::chrono::seconds(20));
  ASSERT_NE(log.find("toast: 500 coins added"), std::string::npos) << log;
  EXPECT_EQ(engine::SettingsStore(data.file("settings.db")).GetInt("CoinsAvalaibleInGame"), 540);
}

}  // namespace
