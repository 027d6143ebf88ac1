// The game as a player starts it against the maker's server: the launch advert is the test
// provider's interstitial, closed with its button; without adverts start-up goes straight on.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/LocalServer.h"
#include "support/WorldFixture.h"

namespace {

struct GameRun {
  nlohmann::json summary;
  std::string log;
};

// The folder and the server are locals that live until the return, so both outlast the game
// process that uses them.
GameRun Play(const std::string& arguments, const std::string& script) {
  testing_support::TempDir folder;
  testing_support::MakerServerProcess server(RAILRUN_CONTENT_DIR "/server-sample");
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // game starts.
  std::ofstream(folder.file("input.txt")) << script;
  GameRun run;
  const auto [code, last] = testing_support::RunGameHeadless(
      RAILRUN_BINARY,
      "--server " + server.address() + " --seconds 4 --input " + folder.file("input.txt") + " " + arguments, &run.log);
  // EXPECT, not ASSERT: a fatal assertion cannot be used in a function that returns a value.
  EXPECT_EQ(code, 0) << run.log;
  // With exceptions switched off, unreadable output gives a discarded value, which the callers
  // catch with is_object().
  run.summary = nlohmann::json::parse(last, nullptr, false);
  return run;
}

TEST(AdvertsInTheGameTest, TheLaunchInterstitialHoldsStartUpUntilItIsClosed) {
  const GameRun run = Play("", "2.5 tap CloseAd\n");
  ASSERT_TRUE(run.summary.is_object()) << run.log;
  EXPECT_EQ(run.summary["adsShown"], (nlohmann::json{{"interstitial", 1}}));
  EXPECT_EQ(run.summary["rewardsPaid"], 0);
  // If this line is absent, find returns npos, the largest size_t, and the comparison below fails
  // as it should.
  const size_t shown = run.log.find("Admob Request Loaded");
  const size_t opened = run.log.find("opening MenuScene");
  ASSERT_NE(opened, std::string::npos) << run.log;
  EXPECT_LT(shown, opened);
}

TEST(AdvertsInTheGameTest, WithoutAdvertsStartUpGoesStraightOn) {
  const GameRun run = Play("--ads none", "");
  ASSERT_TRUE(run.summary.is_object()) << run.log;
  EXPECT_EQ(run.summary["adsShown"], nlohmann::json::object());
  EXPECT_NE(run.log.find("opening MenuScene"), std::string::npos) << run.log;
}

}  // namespace
