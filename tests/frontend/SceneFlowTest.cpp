#include <engine/SettingsStore.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/GameProcess.h"
#include "support/WorldFixture.h"

namespace {

// The game played headless from its first scene with the mouse alone: taps on named buttons
// at set times (a headless frame is exactly 1/60 s, so the same script is the same run).
class SceneFlowTest : public ::testing::Test {
 protected:
  // log: where the run's log goes, when the test reads it.
  nlohmann::json Play(const std::string& script, const std::string& arguments, int expectedExit = 0,
                      std::string* log = nullptr) {
    const std::string path = dir.file("script.txt");
    std::ofstream(path) << script;
    return Run(data(), "--input '" + path + "' " + arguments, expectedExit, log);
  }
  static nlohmann::json Run(const std::string& data, const std::string& arguments, int expectedExit = 0,
                            std::string* log = nullptr) {
    std::string errors;
    const auto [code, last] = testing_support::RunGameHeadlessIn(data, RAILRUN_BINARY, arguments, &errors);
    EXPECT_EQ(code, expectedExit) << errors;
    if (log) *log = errors;
    return nlohmann::json::parse(last, nullptr, false);
  }
  std::string data() const {
    std::filesystem::create_directories(dir.file("data"));
    return dir.file("data");
  }
  // The saved progress of the data folder (the game has finished with it).
  engine::SettingsStore& Saved() {
    if (!store) store = std::make_unique<engine::SettingsStore>(data() + "/settings.db");
    return *store;
  }

  testing_support::TempDir dir;
  std::unique_ptr<engine::SettingsStore> store;
};

TEST_F(SceneFlowTest, FreshGameGoesFromTheMenuThroughTheShowroomAndTheMapIntoLevelOne) {
  const auto summary = Play(
      "3.0 tap Play\n"    // the menu takes buttons once its page has played
      "9.0 tap Play\n"    // the showroom, through the loading scene
      "13.5 tap Play\n",  // the map has opened level 1's details by itself
      "--until-scene DesertTheme_Oil --seconds 40");
  EXPECT_EQ(summary.at("scene"), "DesertTheme_Oil");
  EXPECT_EQ(summary.at("level"), 1);
  EXPECT_EQ(summary.at("train"), 1);
  EXPECT_EQ(summary.at("result"), "running");
  EXPECT_EQ(summary.at("unlockedLevels"), 1);
  EXPECT_EQ(summary.at("coinBalance"), 0);
}

// --autopilot (the browser's ?autopilot) takes over the level the player starts from the map,
// finishes it and leaves the game running on the results.
TEST_F(SceneFlowTest, AutopilotDrivesTheLevelThePlayerStartsAndTheGameGoesOn) {
  const auto summary = Play("3.0 tap Play\n9.0 tap Play\n13.5 tap Play\n", "--autopilot --seconds 240");
  EXPECT_EQ(summary.at("scene"), "DesertTheme_Oil");
  EXPECT_EQ(summary.at("result"), "LevelComplete");
  EXPECT_GT(summary.at("stars"), 0);
  EXPECT_GT(summary.at("coinBalance"), 0);
  EXPECT_GT(summary.at("simTime"), 239.0) << "the autopilot of a run the player started does not end the game";
}

TEST_F(SceneFlowTest, UntilSceneNotReachedInTimeExitsWithThree) {
  const auto summary = Play("", "--until-scene TrainSelection --seconds 2", 3);
  EXPECT_EQ(summary.at("scene"), "MenuScene");
}

TEST_F(SceneFlowTest, BuyingTrainThreeTakesItsPriceAndUnlocksIt) {
  { engine::SettingsStore(data() + "/settings.db").SetInt("CoinsAvalaibleInGame", 20000); }
  // Two Next taps lead from train 1 to train 3, and 20000 less its price of 10000 leaves 10000.
  // The unlock string has one digit per train, so the third turns to 1.
  const auto summary = Play("2.0 tap Next\n4.5 tap Next\n7.0 tap Buy\n", "--scene TrainSelection --seconds 7.5");
  EXPECT_EQ(summary.at("train"), 3);
  EXPECT_EQ(summary.at("coinBalance"), 10000);
  EXPECT_EQ(Saved().GetInt("CoinsAvalaibleInGame"), 10000);
  EXPECT_EQ(Saved().GetString("UnlockedTrainString"), "1010000000");
  EXPECT_EQ(Saved().GetInt("UnlockedTrainCount"), 1);
}

TEST_F(SceneFlowTest, SharingForTrainTwoUnlocksItAndTheSummarySaysSo) {
  const auto summary = Play("2.0 tap Next\n4.5 tap fconnect\n", "--scene TrainSelection --seconds 5.5");
  EXPECT_EQ(summary.at("train"), 2);
  EXPECT_EQ(summary.at("unlockedTrains"), 2);
  EXPECT_EQ(summary.at("saved"), true);
  EXPECT_EQ(Saved().GetString("UnlockedTrainString"), "1100000000");
}

TEST_F(SceneFlowTest, ADataFolderThatCannotSaveSaysSoInTheSummary) {
  std::filesystem::create_directories(data() + "/settings.db/in-the-way");
  const auto summary = Play("", "--scene TrainSelection --seconds 1");
  EXPECT_EQ(summary.at("saved"), false);
  EXPECT_EQ(summary.at("unlockedTrains"), 1);
}

// A refused tap says why, once: Buy without the coins.
TEST_F(SceneFlowTest, BuyWithoutEnoughCoinsSaysSoOnce) {
  std::string errors;
  const auto summary = Play("3.0 tap Play\n9.0 tap Next\n9.3 tap Next\n12.5 tap Buy\n", "--seconds 14", 0, &errors);
  EXPECT_EQ(summary.at("train"), 3);
  const size_t first = errors.find("toast: Not enough coins");
  ASSERT_NE(first, std::string::npos) << errors;
  EXPECT_EQ(errors.find("toast: Not enough coins", first + 1), std::string::npos) << "once";
}

// On the map a locked level and a gate further on say why they do not open.
TEST_F(SceneFlowTest, ALockedLevelAndAFarGateSayWhy) {
  std::string errors;
  const auto summary = Play("3.0 tap Play\n9.0 tap Play\n13.5 tap Close\n15.5 tap Level3\n17.0 tap Unlock6\n",
                            "--seconds 18", 0, &errors);
  EXPECT_EQ(summary.at("scene"), "LevelSelection");
  EXPECT_NE(errors.find("toast: Finish the level before this one to open it"), std::string::npos) << errors;
  EXPECT_NE(errors.find("toast: Collect 12 more stars to open"), std::string::npos) << errors;
}

TEST_F(SceneFlowTest, EnoughStarsOpenTheGateOfLevelSixWithoutSpendingThem) {
  {
    engine::SettingsStore seed(data() + "/settings.db");
    seed.SetInt("UnloackedLevelsCount", 5);
    seed.SetInt("TotalLevelsToUnlock", 6);
    for (int level = 1; level <= 4; ++level) seed.SetInt("StarsGainedInEachLevel" + std::to_string(level), 3);
    seed.SetInt("CoinsAvalaibleInGame", 500);
  }
  // Arriving after level 5 the gate popup is up by itself.
  const auto summary = Play("1.5 tap UnlockUsingStars\n", "--scene LevelSelection --seconds 2.5");
  EXPECT_EQ(summary.at("unlockedLevels"), 6);
  EXPECT_EQ(summary.at("totalStars"), 12);
  EXPECT_EQ(summary.at("coinBalance"), 500);
  EXPECT_EQ(summary.at("achievements"), 1) << "level 6 is open";
  EXPECT_EQ(Saved().GetInt("UnloackedLevelsCount"), 6);
}

TEST_F(SceneFlowTest, ARecordedRunPlaysTheSameWayAgain) {
  const std::string recording = dir.file("recording.txt");
  const auto recorded = Play(
      "3.0 tap Settings\n"
      "4.5 tap Sounds\n"
      "5.0 tap Menu\n"
      "6.5 tap Play\n"
      "12.0 tap Next\n"
      "13.0 key F3\n",
      "--record '" + recording + "' --seconds 15");
  // Without these two checks, a script whose taps all missed could still replay identically.
  ASSERT_EQ(recorded.at("train"), 2);
  ASSERT_EQ(Saved().GetInt("CheckForSounds"), 1);

  std::ifstream in(recording);
  const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(lines.find(" tap "), std::string::npos) << "touches where they landed, not names:\n" << lines;
  EXPECT_NE(lines.find(" keydown F3"), std::string::npos) << lines;

  // The replay gets an empty data folder, so the mute found there can only come from the replayed
  // input, not from the first run's save.
  const std::string again = dir.file("again");
  std::filesystem::create_directories(again);
  const auto replayed = Run(again, "--input '" + recording + "' --seconds 15");
  for (const char* field : {"scene", "frames", "train", "language"})
    EXPECT_EQ(replayed.at(field), recorded.at(field)) << field;
  EXPECT_EQ(engine::SettingsStore(again + "/settings.db").GetInt("CheckForSounds"), 1) << "muted in the replay too";
}

}  // namespace
