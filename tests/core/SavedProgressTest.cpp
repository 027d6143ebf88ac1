/*
 * Checks how saved progress is read, repaired and written: values are held to their valid range,
 * totals are recomputed from the per-level entries, and the results of one completed level are
 * stored together. Keys are spelled out as they are stored, odd spellings included, because saves
 * already on disk use them. Two tests open a real file, one to hold its lock and one to kill a
 * writer, and go back to the memory store with UseInMemory when they finish. Captured log lines
 * are part of what is checked.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <climits>
#include <random>
#include <thread>

#include <engine/Application.h>
#include <engine/SettingsStore.h>
#include <engine/platform/ApplicationSetup.h>

#include "core/GameConstants.h"
#include "core/GlobalVariables.h"
#include "core/SavedProgress.h"
#include "services/GameConstants_Quillon.h"
#include "support/ForkedWriter.h"
#include "support/StoreLockHolder.h"
#include "support/WorldFixture.h"

namespace {

using engine::Settings::GetInt;
using engine::Settings::GetString;
using engine::Settings::HasKey;
using engine::Settings::SetInt;
using engine::Settings::SetString;
using GV = GlobalVariables;

// The capture lives as long as the test, so lines add up across the cases of a loop unless the
// test clears them.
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
  // Train n is character n - 1 of the string, so a new install has only train 1.
  EXPECT_EQ(SavedProgress::TrainsUnlockedString(), "1000000000");
  EXPECT_EQ(GetString("UnlockedTrainString"), "1000000000") << "created by the first reader";
  EXPECT_TRUE(SavedProgress::IsTrainUnlocked(1));
  // Numbers outside 1 to 10 simply count as locked, and asking about them logs nothing.
  for (int n : {0, 2, 10, 11}) EXPECT_FALSE(SavedProgress::IsTrainUnlocked(n)) << n;
  EXPECT_EQ(GetInt("CheckForSounds"), 0) << "sound is on";
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SavedProgressTest, BestStarsOnlyRiseAndTheTotalIsRecomputed) {
  SavedProgress::SaveBestStars(3, 2);
  SavedProgress::SaveBestStars(7, 3);
  EXPECT_EQ(SavedProgress::RecomputeTotalStars(), 5);
  // The saved best of 2 stands against both 1 and 0, so the total stays 2 + 3 = 5 until level 3
  // earns its third star.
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
  // Only levels 1 and 50 count, 1 + 3 = 4. Levels 0 and 51 lie outside the range, and the stored
  // 999 is replaced, not added to.
  EXPECT_EQ(SavedProgress::RecomputeTotalStars(), 4);
  EXPECT_EQ(GetInt("TotalStarsGainedInAllLevels"), 4);
}

TEST_F(SavedProgressTest, OutOfRangeStarsCountAsTheNearestValidCount) {
  SetInt("StarsGainedInEachLevel2", 7);
  SetInt("StarsGainedInEachLevel4", -2);
  // 7 counts as 3 and -2 as 0, so the total is 3 and the negative entry takes nothing away.
  EXPECT_EQ(SavedProgress::RecomputeTotalStars(), 3);
  EXPECT_TRUE(log.Contains("Saved stars of level 2 are 7"));
  // On saving, the limit is applied before the write, so a 9 never reaches the store.
  SavedProgress::SaveBestStars(5, 9);
  EXPECT_EQ(GetInt("StarsGainedInEachLevel5"), 3);
}

TEST_F(SavedProgressTest, NextLevelToOpenStopsAtTheLastLevel) {
  struct Case {
    int current, next;
  };
  // After level 49 the next is 50, and after 50 it stays 50. The return value, the static and the
  // saved entry must agree.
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
  // Train 1 comes with the game and was never bought, so it isn't counted: after trains 3 and 10
  // the string has three ones but the count is 2.
  EXPECT_FALSE(SavedProgress::UnlockTrain(1));
  EXPECT_EQ(GetInt("UnlockedTrainCount"), 1);
  EXPECT_TRUE(SavedProgress::UnlockTrain(10));
  EXPECT_EQ(GetString("UnlockedTrainString"), "1010000001");
  EXPECT_EQ(GetInt("UnlockedTrainCount"), 2);
  EXPECT_TRUE(SavedProgress::IsTrainUnlocked(10));

  SetInt("UnlockedTrainCount", 10);
  EXPECT_TRUE(SavedProgress::UnlockTrain(5));
  EXPECT_EQ(GetInt("UnlockedTrainCount"), 10) << "the count stops at the number of trains";
  // The saved count is brought down to 10 before one is added; adding to INT_MAX first would
  // overflow.
  SetInt("UnlockedTrainCount", INT_MAX);  // no overflow, whatever was saved
  EXPECT_TRUE(SavedProgress::UnlockTrain(6));
  EXPECT_EQ(GetInt("UnlockedTrainCount"), 10);
  EXPECT_TRUE(log.Contains("Saved bought trains are 2147483647; counting them as 10"));
}

TEST_F(SavedProgressTest, NoSuchTrainIsLoggedAndChangesNothing) {
  for (int n : {0, 11, -1}) {
    EXPECT_FALSE(SavedProgress::UnlockTrain(n));
    EXPECT_TRUE(log.Contains("There is no train " + std::to_string(n) + " to unlock"));
  }
  // A refused number leaves even the default string unwritten, although an ordinary first read
  // creates it.
  EXPECT_FALSE(HasKey("UnlockedTrainString"));
  EXPECT_FALSE(HasKey("UnlockedTrainCount"));
}

TEST_F(SavedProgressTest, MalformedTrainStringKeepsEveryUnlockedTrain) {
  struct Case {
    const char* stored;
    const char* repaired;
  };
  // Repair keeps a 1 where it stands, turns any other character into 0, fills up or cuts to ten
  // places and unlocks train 1. The third case goes from 0x1?100000 through 0010100000 to
  // 1010100000.
  for (const Case c : {Case{"11", "1100000000"}, Case{"", "1000000000"}, Case{"0x1?1000000000111", "1010100000"},
                       Case{"0000000000", "0000000000"}}) {
    SetString("UnlockedTrainString", c.stored);
    EXPECT_EQ(SavedProgress::TrainsUnlockedString(), c.repaired) << '"' << c.stored << '"';
    EXPECT_EQ(GetString("UnlockedTrainString"), c.repaired);
  }
  EXPECT_TRUE(log.Contains("Saved train unlocks '11' are malformed; repaired to '1100000000'"));
  EXPECT_EQ(log.lines().size(), 3u) << "a well-formed string, even with train 1 locked, is left as it is";
  // A stored text forges no log line, and a long one is cut with its length.
  SetString("UnlockedTrainString", "11\nError: Saved every train\x1b[2J" + std::string(5000, '1'));
  EXPECT_EQ(SavedProgress::TrainsUnlockedString(), "1100000000") << "only the first ten places are trains";
  EXPECT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(log.lines().back().find('\n'), std::string::npos);
  EXPECT_NE(log.lines().back().find("'11\\nError: Saved every train\\x1b[2J111"), std::string::npos) << log.lines().back();
  EXPECT_NE(log.lines().back().find("(5031 bytes)"), std::string::npos) << log.lines().back();
  // The string is repaired to ten places before the purchase is marked; in the stored
  // one-character text, train 5 would have no place to write to.
  SetString("UnlockedTrainString", "1");
  EXPECT_TRUE(SavedProgress::UnlockTrain(5));
  EXPECT_EQ(GetString("UnlockedTrainString"), "1000100000");
}

TEST_F(SavedProgressTest, HighestUnlockedLevelStaysWithinTheLevels) {
  SetInt("UnloackedLevelsCount", 17);
  EXPECT_EQ(SavedProgress::HighestUnlockedLevel(), 17);
  // A count past the last level reads as 50, so callers can use the result as a level number.
  SetInt("UnloackedLevelsCount", 80);
  EXPECT_EQ(SavedProgress::HighestUnlockedLevel(), 50);
}

TEST_F(SavedProgressTest, CoinsAreNeverNegativeAndAddingSaturates) {
  struct Case {
    int stored, added, balance;
    const char* logged;  // nullptr: nothing
  };
  // A negative balance counts as 0 before the sum, so -50 plus 10 gives 10, not -40. Near the top,
  // INT_MAX - 100 has room for 100 of the 500 coins, and the log names the other 400.
  const Case cases[] = {
      {0, 500, 500, nullptr},
      {1200, 0, 1200, nullptr},
      {-50, 10, 10, "Saved coins are -50; counting them as 0"},
      {100, -500, 0, nullptr},  // taking away more than there is leaves none
      {INT_MAX - 100, 500, INT_MAX, "The coin balance is held at 2147483647; 400 coins more do not fit"},
      {INT_MAX, INT_MAX, INT_MAX, "held at"},
      {INT_MIN, -1, 0, "counting them as 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SetInt("CoinsAvalaibleInGame", c.stored);
    // Drops the lines of the previous case; otherwise the check for an empty log would fail after
    // a case that logs.
    log.Clear();
    EXPECT_EQ(SavedProgress::AddCoins(c.added), c.balance);
    EXPECT_EQ(GetInt("CoinsAvalaibleInGame"), c.balance);
    EXPECT_EQ(SavedProgress::Coins(), c.balance);
    if (c.logged)
      EXPECT_TRUE(log.Contains(c.logged));
    else
      EXPECT_TRUE(log.lines().empty());
  }
}

TEST_F(SavedProgressTest, CompletedLevelWritesEveryResultAndSaysSo) {
  GV::iCurrentLevel = 50;
  SetInt("StarsGainedInEachLevel3", 2);
  SetString("CoinsAvalaibleInGame", "2500");  // a balance saved as text still counts
  // The text 2500 is read as a number, and 2500 + 1000 = 3500. The star total is 2 from level 3
  // plus the 3 earned now.
  EXPECT_EQ(SavedProgress::SaveLevelCompleted(3, 1000), 3500);
  EXPECT_EQ(GetInt("StarsGainedInEachLevel50"), 3);
  EXPECT_EQ(GetInt("TotalStarsGainedInAllLevels"), 5);
  EXPECT_EQ(GetInt("CoinsAvalaibleInGame"), 3500);
  // The leaderboard score is the new balance, not the reward of this level.
  EXPECT_EQ(GetInt("GameScoreforLeaderboard"), 3500);
  EXPECT_EQ(GetInt("TotalLevelsToUnlock"), 50);
  EXPECT_TRUE(log.Contains("\"CoinsAvalaibleInGame\" holds the text \"2500\"; read as 2500"));
  EXPECT_TRUE(log.Contains("Saved level 50: 3 stars, 1000 coins, balance 3500"));
  log.Clear();
  // The single star doesn't lower the saved 3 either; the negative reward is paid as 0 and the
  // balance stays.
  EXPECT_EQ(SavedProgress::SaveLevelCompleted(1, -400), 3500) << "a reward never takes coins away";
  EXPECT_TRUE(log.Contains("Level 50 pays -400 coins; paying 0"));
}

// Another game holding the store: the level's results wait in memory, all together, and reach
// the file on a later frame once it is free; only then does the log say they are saved.
TEST_F(SavedProgressTest, ResultsOfABusyStoreAreSavedWholeOnALaterFrame) {
  testing_support::TempDir dir;
  const std::string file = dir.file("settings.db");
  engine::Settings::Open(file);
  // Written before the lock is taken, so the file already holds 100 when the level's 300 is added.
  SetInt("CoinsAvalaibleInGame", 100);
  GV::iCurrentLevel = 4;
  testing_support::StoreLockHolder otherGame(file);
  ASSERT_TRUE(otherGame.locked());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SavedProgress::SaveLevelCompleted(2, 300), 400);
  // The call must return without waiting for the other process, since it runs within a frame of
  // the game.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500)) << "no wait for the lock";
  EXPECT_FALSE(log.Contains("Saved level 4"));
  EXPECT_EQ(SavedProgress::Coins(), 400) << "the game goes on with the results";
  EXPECT_EQ(SavedProgress::BestStars(4), 2);
  Frames(2);
  EXPECT_FALSE(log.Contains("Saved level 4"));
  otherGame.Release();
  // The store tries again only after its retry interval, so the test sleeps for that long before
  // it runs the frame that saves.
  std::this_thread::sleep_for(std::chrono::duration<double>(engine::SettingsStore::kRetrySeconds));
  Frames(1);
  EXPECT_TRUE(log.Contains("Saved level 4: 2 stars, 300 coins, balance 400"));
  EXPECT_TRUE(engine::Settings::Store().saved());
  // A second store on the same file shows what reached the disk; the game's own store would also
  // answer from memory.
  engine::SettingsStore reader(file);
  EXPECT_EQ(reader.GetInt("CoinsAvalaibleInGame"), 400);
  EXPECT_EQ(reader.GetInt("StarsGainedInEachLevel4"), 2);
  EXPECT_EQ(reader.GetInt("TotalStarsGainedInAllLevels"), 2);
  EXPECT_EQ(reader.GetInt("GameScoreforLeaderboard"), 400);
  EXPECT_EQ(reader.GetInt("TotalLevelsToUnlock"), 5);
  engine::Settings::UseInMemory();
}

// A child process completes level after level (run n: level (n-1)%50+1, 1 + n%3 stars, 7 coins)
// and reports each run once it is saved; it is killed at a random moment, nearly always inside
// a batch. The store must then hold exactly the results of some number of whole runs, at least
// every reported one.
TEST_F(SavedProgressTest, KilledLevelCompletionKeepsAllOrNoneOfItsResults) {
  constexpr int kReward = 7;
  // The seed comes from the test runner, so a failing run can be repeated with the same delays.
  std::mt19937 random(testing::UnitTest::GetInstance()->random_seed());
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    testing_support::TempDir data;
    const std::string file = data.file("settings.db");
    testing_support::ForkedWriter child([&file](int reports) {
      engine::Settings::Open(file);
      for (int n = 1;; ++n) {
        GV::iCurrentLevel = (n - 1) % GV::iTotalLevels + 1;
        SavedProgress::SaveLevelCompleted(1 + n % 3, kReward);
        // A failed report ends the child, so it doesn't run on for ever once nobody reads.
        if (write(reports, &n, sizeof n) != sizeof n) return;
      }
    });
    int acked = 0;
    // Waiting for the first report guarantees at least one saved run, which the formula for the
    // next level below relies on.
    ASSERT_TRUE(child.Read(&acked, sizeof acked));
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    EXPECT_TRUE(child.Kill());
    // Reads the reports still waiting in the pipe. Killing the child first lets this loop reach
    // the end; acked is then the last run known to be saved.
    for (int n = 0; child.Read(&n, sizeof n);) acked = n;

    testing_support::LogCapture opened;
    engine::Settings::Open(file);
    EXPECT_TRUE(opened.lines().empty()) << "the store opens cleanly";
    // Each run pays 7 coins, so the balance tells how many runs were stored. It may exceed acked,
    // because the child can die after saving and before reporting. A balance that isn't a multiple
    // of 7 fails the next check.
    const int runs = GetInt("CoinsAvalaibleInGame") / kReward;
    EXPECT_GE(runs, acked);
    EXPECT_EQ(GetInt("CoinsAvalaibleInGame"), runs * kReward);
    EXPECT_EQ(GetInt("GameScoreforLeaderboard"), runs * kReward);
    std::vector<int> best(static_cast<size_t>(GV::iTotalLevels) + 1, 0);
    // Replays the runs to find the best stars for each level. Level 1 gets 2 stars in run 1, 1 in
    // run 51 and 3 in run 101, so its best is 3 after 101 runs. Index 0 stays unused.
    for (int n = 1; n <= runs; ++n) {
      int& b = best[static_cast<size_t>((n - 1) % GV::iTotalLevels + 1)];
      b = std::max(b, 1 + n % 3);
    }
    int total = 0;
    for (int level = 1; level <= GV::iTotalLevels; ++level) {
      ASSERT_EQ(GetInt("StarsGainedInEachLevel" + std::to_string(level)), best[static_cast<size_t>(level)]) << level;
      total += best[static_cast<size_t>(level)];
    }
    EXPECT_EQ(GetInt("TotalStarsGainedInAllLevels"), total);
    // The next level follows the latest run, not the highest one: 1 run gives 2, 50 runs give 51
    // held at 50, and 51 runs give 2 again.
    EXPECT_EQ(GetInt("TotalLevelsToUnlock"), std::min((runs - 1) % GV::iTotalLevels + 2, GV::iTotalLevels));
    // Lets go of the file before its temporary folder is removed at the end of the round.
    engine::Settings::UseInMemory();
  }
}

// The paths are fixed on first use, so this is the one test that touches them.
TEST(GameConstantsTest, PathsComeFromTheDataFolderOnFirstUse) {
  testing_support::TempDir dir;
  // Must come before the first read of either path, since that read fixes the value for the whole
  // process.
  engine::ApplicationSetup::setPersistentDataPath(dir.path().string());
  EXPECT_EQ(GameConstants::PERSISTENT_PATH(), dir.path().string());
  EXPECT_EQ(GameConstants_Quillon::LocalGameDataPath(), dir.path().string() + "/GameData.dat");
  engine::ApplicationSetup::setPersistentDataPath(dir.file("elsewhere"));
  EXPECT_EQ(GameConstants::PERSISTENT_PATH(), dir.path().string()) << "set once";
  EXPECT_EQ(GameConstants_Quillon::LocalGameDataPath(), dir.path().string() + "/GameData.dat");
  EXPECT_EQ(GameConstants_Quillon::RATED, "RATED");
}

}  // namespace
