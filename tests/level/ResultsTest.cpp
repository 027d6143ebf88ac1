/*
 * Plays a level to its end and checks what is then on screen and in the settings store. A test
 * starts the level, drives off, and then triggers a station stop or a failure. The outcome arrives
 * through timers, so frames must run before the popups can be read. Completion writes stars, coins
 * and the unlocked level, while failure must leave those keys absent.
 */
#include <gtest/gtest.h>

#include <engine/SettingsStore.h>
#include <engine/Time.h>
#include <engine/ui/Canvas.h>

#include "GamePlayFixture.h"
#include "core/GlobalVariables.h"

namespace level_testing {
namespace {

class ResultsTest : public GamePlayTest {
 protected:
  // Stops at the platform with the given XP and lets the completion check run.
  void StopWithXP(int xp) {
    // The stars are worked out from the XP before the stop, so that the completion check finds the
    // count belonging to this score. At 60 frames a second, 100 frames last about 1.67 s, just
    // past the 1.5 s the popup needs.
    gm().mi_XPPoint = xp;
    gm().calculateStarsCountInUpdate();
    gm().OnStationStop();
    Frames(100);  // the completion check comes after 1 s, the popup is filled 0.5 s later
  }
  static int Stored(const std::string& key) { return engine::Settings::GetInt(key); }
};

// Rewards go by tier, not in proportion to XP: 60 lies between 50 and 85 and pays the one-star 500
// coins, while 90 pays the two-star 850.
struct Completion {
  int level;
  int storedBest;
  int xp;  // thresholds 50, 85, 100
  int coinsBefore;
  int expectStars;
  int expectBest;
  int expectCoins;
  // The following level opens even without stars (12 gives 13), but the value stops at 50:
  // finishing level 50 leaves it at 50.
  int expectUnlock;
};
class CompletedLevel : public ResultsTest, public ::testing::WithParamInterface<Completion> {};

TEST_P(CompletedLevel, ResultsGoIntoTheSettingsStore) {
  const Completion r = GetParam();
  engine::Settings::SetInt("StarsGainedInEachLevel" + std::to_string(r.level), r.storedBest);
  engine::Settings::SetInt("StarsGainedInEachLevel7", 2);  // another level counts towards the total
  engine::Settings::SetInt("CoinsAvalaibleInGame", r.coinsBefore);
  StartLevel({.level = r.level});
  Drive();
  StopWithXP(r.xp);

  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelComplete);
  EXPECT_EQ(gm().unlockedStars, r.expectStars);
  EXPECT_EQ(Stored("StarsGainedInEachLevel" + std::to_string(r.level)), r.expectBest);
  // The total adds up stored bests, not this run's stars. In the level 4 row the run earns 1 but
  // the best stays 3, so with level 7's 2 the total is 5.
  EXPECT_EQ(Stored("TotalStarsGainedInAllLevels"), r.expectBest + (r.level == 7 ? 0 : 2));
  EXPECT_EQ(gm().coinsColledted, r.expectCoins);
  EXPECT_EQ(Stored("CoinsAvalaibleInGame"), r.coinsBefore + r.expectCoins);
  EXPECT_EQ(Stored("GameScoreforLeaderboard"), r.coinsBefore + r.expectCoins);
  EXPECT_EQ(Stored("TotalLevelsToUnlock"), r.expectUnlock);
  EXPECT_TRUE(CanvasShown("LevelComplete"));
  EXPECT_FALSE(CanvasShown("GamePlayUICanvas"));
  EXPECT_EQ(TextOf("LC_XPEarned").text, std::to_string(r.xp));
  EXPECT_EQ(TextOf("LC_RewardEarned").text, std::to_string(r.expectCoins));
  EXPECT_EQ(ImageOf("LC_Star1").enabled(), r.expectStars >= 1);
  EXPECT_EQ(ImageOf("LC_Star3").enabled(), r.expectStars == 3);
}

INSTANTIATE_TEST_SUITE_P(Runs, CompletedLevel,
                         ::testing::Values(Completion{1, 0, 100, 0, 3, 3, 1000, 2},
                                           Completion{4, 3, 60, 200, 1, 3, 500, 5},  // the stored best stays
                                           Completion{9, 1, 90, 10, 2, 2, 850, 10},
                                           Completion{12, 2, 10, 5, 0, 2, 0, 13},  // no stars: nothing new
                                           Completion{50, 0, 100, 0, 3, 3, 1000, 50}));

TEST_F(ResultsTest, TwoStopsSendTheTrainOnWithTheSecondLegsTime) {
  StartLevel({.stops = 2, .legs = {60, 45}});
  Drive();
  // With two stops the first one only advances the station count, and no level is unlocked until
  // the second.
  StopWithXP(10);
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
  EXPECT_EQ(gm()._iStationNo, 1);
  EXPECT_FALSE(engine::Settings::HasKey("TotalLevelsToUnlock"));
  StopWithXP(10);
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelComplete);
}

TEST_F(ResultsTest, StationStopShowsTheStationView) {
  StartLevel();
  Drive();
  gm().iCameraCurrentView = 1;
  // No frames run after this call, because the completion check would move the game on from the
  // Station state.
  gm().OnStationStop();
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::Station);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::StationView);
  EXPECT_EQ(gm().cameraOldTag, 1);
  EXPECT_EQ(TextOf("WarningText").text, "Station Reached");
}

// A crash decides the title first. Without one, a train still in the play area gets "Try Again !"
// and one outside it "Time Out !".
struct Failure {
  bool crashed;
  bool inPlayArea;
  std::string title;
};
class FailedLevel : public ResultsTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailedLevel, TitleSaysWhyAndNothingIsSaved) {
  const Failure f = GetParam();
  StartLevel();
  Drive();
  // A three-star score, so the missing keys below show that failure discards a result that
  // completion would have stored.
  gm().mi_XPPoint = 100;
  gm().calculateStarsCountInUpdate();
  // OnLevelFailed acts only in this state, so it has to be set before the call.
  GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
  gm().mb_isCrashed = f.crashed;
  GamePlayManager::InPlayArea = f.inPlayArea;
  gm().OnLevelFailed();
  EXPECT_TRUE(gm().mb_IsBreak());
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::CrashView);
  Frames(40);
  EXPECT_EQ(TextOf("LF_Title").text, f.title);
  EXPECT_FALSE(GamePlayManager::InPlayArea);
  EXPECT_TRUE(CanvasShown("LevelFailed"));
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelFailed);
  // HasKey is used because reading the number could not tell a stored 0 from a key that was never
  // written.
  EXPECT_FALSE(engine::Settings::HasKey("StarsGainedInEachLevel1"));
  EXPECT_FALSE(engine::Settings::HasKey("CoinsAvalaibleInGame"));
  EXPECT_FALSE(engine::Settings::HasKey("TotalLevelsToUnlock"));
}

INSTANTIATE_TEST_SUITE_P(Titles, FailedLevel,
                         ::testing::Values(Failure{true, true, "Crashed !"}, Failure{false, true, "Try Again !"},
                                           Failure{false, false, "Time Out !"}));

TEST_F(ResultsTest, FailureOutsideTheFailedStateDoesNothing) {
  StartLevel();
  Drive();
  gm().OnLevelFailed();
  Frames(40);
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
  EXPECT_FALSE(CanvasShown("LevelFailed"));
}

}  // namespace
}  // namespace level_testing
