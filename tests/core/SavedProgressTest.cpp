#include <gtest/gtest.h>

#include <engine/Application.h>
#include <engine/SettingsStore.h>

#include "core/GameConstants.h"
#include "core/GlobalVariables.h"
#include "core/SavedProgress.h"
#include "services/GameConstants_Quillon.h"
#include "support/WorldFixture.h"

namespace {

using engine::Settings::GetInt;
using engine::Settings::GetString;
using engine::Settings::HasKey;
using engine::Settings::SetInt;
using engine::Settings::SetString;
using GV = GlobalVariables;

class SavedProgressTest : public testing_support::WorldTest {
 protected:
  testing_support::LogCapture log;
};

TEST_F(SavedProgressTest, FreshInstallHasLevelOneTrainOneAndNothingElse) {
  EXPECT_EQ(SavedProgress::HighestUnlockedLevel(), 1);
  EXPECT_EQ(GetInt("UnloackedLevelsCount"), 1) << "written when absent";
  EXPECT_EQ(SavedProgress::RecomputeTotalStars(), 0);
  EXPECT_TRUE(HasKey("TotalStarsGainedInAllLevels"));
  EXPECT_EQ(SavedProgress::BestStars(1), 0);
  EXPECT_EQ(GetInt("CoinsAvalaibleInGame"), 0);
  EXPECT_EQ(SavedProgress::TrainsUnlockedString(), "1000000000");
  EXPECT_EQ(GetString("UnlockedTrainString"), "1000000000") << "created by the first reader";
  EXPECT_TRUE(SavedProgress::IsTrainUnlocked(1));
  for (int n : {0, 2, 10, 11}) EXPECT_FALSE(SavedProgress::IsTrainUnlocked(n)) << n;
  EXPECT_EQ(GetInt("CheckForSounds"), 0) << "sound is on";
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SavedProgressTest, BestStarsOnlyRiseAndTheTotalIsRecomputed) {
  SavedProgress::SaveBestStars(3, 2);
  SavedProgress::SaveBestStars(7, 3);
  EXPECT_EQ(SavedProgress::RecomputeTotalStars(), 5);
  SavedProgress::SaveBestStars(3, 1);  // a replay with fewer stars
  SavedProgress::SaveBestStars(3, 0);
  EXPECT_EQ(GetInt("StarsGainedInEachLevel3"), 2);
  EXPECT_EQ(SavedProgress::RecomputeTotalStars(), 5);
  SavedProgress::SaveBestStars(3, 3);
  EXPECT_EQ(GetInt("StarsGainedInEachLevel3"), 3);
  EXPECT_EQ(SavedProgress::RecomputeTotalStars(), 6);
  EXPECT_EQ(GetInt("TotalStarsGainedInAllLevels"), 6);
}

TEST_F(SavedProgressTest, TotalCoversLevelsOneToTheLastAndIgnoresTheOldTotal) {
  SetInt("TotalStarsGainedInAllLevels", 999);
  SetInt("StarsGainedInEachLevel0", 3);
  SetInt("StarsGainedInEachLevel1", 1);
  SetInt("StarsGainedInEachLevel50", 3);
  SetInt("StarsGainedInEachLevel51", 3);
  SetInt("StarsGainedInEachLevel01", 3);  // not a key the game writes: no leading zeros
  EXPECT_EQ(SavedProgress::RecomputeTotalStars(), 4);
  EXPECT_EQ(GetInt("TotalStarsGainedInAllLevels"), 4);
}

TEST_F(SavedProgressTest, OutOfRangeStarsCountAsTheNearestValidCount) {
  SetInt("StarsGainedInEachLevel2", 7);
  SetInt("StarsGainedInEachLevel4", -2);
  EXPECT_EQ(SavedProgress::RecomputeTotalStars(), 3);
  EXPECT_TRUE(log.Contains("Saved stars of level 2 are 7"));
  SavedProgress::SaveBestStars(5, 9);
  EXPECT_EQ(GetInt("StarsGainedInEachLevel5"), 3);
}

TEST_F(SavedProgressTest, NextLevelToOpenStopsAtTheLastLevel) {
  struct Case {
    int current, next;
  };
  for (const Case c : {Case{1, 2}, Case{5, 6}, Case{49, 50}, Case{50, 50}}) {
    GV::iCurrentLevel = c.current;
    EXPECT_EQ(SavedProgress::SaveNextLevelToOpen(), c.next);
    EXPECT_EQ(GV::iNextLevelToUnlock, c.next);
    EXPECT_EQ(GetInt("TotalLevelsToUnlock"), c.next) << "after level " << c.current;
  }
}

TEST_F(SavedProgressTest, BuyingATrainSetsItsCharacterAndCountsIt) {
  EXPECT_TRUE(SavedProgress::UnlockTrain(3));
  EXPECT_EQ(GetString("UnlockedTrainString"), "1010000000");
  EXPECT_EQ(GetInt("UnlockedTrainCount"), 1);
  EXPECT_FALSE(SavedProgress::UnlockTrain(3)) << "already unlocked";
  EXPECT_FALSE(SavedProgress::UnlockTrain(1));
  EXPECT_EQ(GetInt("UnlockedTrainCount"), 1);
  EXPECT_TRUE(SavedProgress::UnlockTrain(10));
  EXPECT_EQ(GetString("UnlockedTrainString"), "1010000001");
  EXPECT_EQ(GetInt("UnlockedTrainCount"), 2);
  EXPECT_TRUE(SavedProgress::IsTrainUnlocked(10));

  SetInt("UnlockedTrainCount", 10);
  EXPECT_TRUE(SavedProgress::UnlockTrain(5));
  EXPECT_EQ(GetInt("UnlockedTrainCount"), 10) << "the count stops at the number of trains";
}

TEST_F(SavedProgressTest, NoSuchTrainIsLoggedAndChangesNothing) {
  for (int n : {0, 11, -1}) {
    EXPECT_FALSE(SavedProgress::UnlockTrain(n));
    EXPECT_TRUE(log.Contains("There is no train " + std::to_string(n) + " to unlock"));
  }
  EXPECT_FALSE(HasKey("UnlockedTrainString"));
  EXPECT_FALSE(HasKey("UnlockedTrainCount"));
}

TEST_F(SavedProgressTest, MalformedTrainStringKeepsEveryUnlockedTrain) {
  struct Case {
    const char* stored;
    const char* repaired;
  };
  for (const Case c : {Case{"11", "1100000000"}, Case{"", "1000000000"}, Case{"0x1?1000000000111", "1010100000"},
                       Case{"0000000000", "0000000000"}}) {
    SetString("UnlockedTrainString", c.stored);
    EXPECT_EQ(SavedProgress::TrainsUnlockedString(), c.repaired) << '"' << c.stored << '"';
    EXPECT_EQ(GetString("UnlockedTrainString"), c.repaired);
  }
  EXPECT_TRUE(log.Contains("Saved train unlocks '11' are malformed; repaired to '1100000000'"));
  EXPECT_EQ(log.lines().size(), 3u) << "a well-formed string, even with train 1 locked, is left as it is";
  SetString("UnlockedTrainString", "1");
  EXPECT_TRUE(SavedProgress::UnlockTrain(5));
  EXPECT_EQ(GetString("UnlockedTrainString"), "1000100000");
}

TEST_F(SavedProgressTest, HighestUnlockedLevelStaysWithinTheLevels) {
  SetInt("UnloackedLevelsCount", 17);
  EXPECT_EQ(SavedProgress::HighestUnlockedLevel(), 17);
  SetInt("UnloackedLevelsCount", 80);
  EXPECT_EQ(SavedProgress::HighestUnlockedLevel(), 50);
}

// The paths are fixed on first use, so this is the one test that touches them.
TEST(GameConstantsTest, PathsComeFromTheDataFolderOnFirstUse) {
  testing_support::TempDir dir;
  engine::Application::setPersistentDataPath(dir.path().string());
  EXPECT_EQ(GameConstants::PERSISTENT_PATH(), dir.path().string());
  EXPECT_EQ(GameConstants_Quillon::LocalGameDataPath(), dir.path().string() + "/GameData.dat");
  engine::Application::setPersistentDataPath(dir.file("elsewhere"));
  EXPECT_EQ(GameConstants::PERSISTENT_PATH(), dir.path().string()) << "set once";
  EXPECT_EQ(GameConstants_Quillon::LocalGameDataPath(), dir.path().string() + "/GameData.dat");
  EXPECT_EQ(GameConstants_Quillon::RATED, "RATED");
}

}  // namespace
