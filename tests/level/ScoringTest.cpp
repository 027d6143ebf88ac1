/*
 * Checks how a run's points become star thresholds, coin rewards, stars and warning lines.
 * LevelData derives three tiers from its maximum, and GamePlayManager compares the current XP with
 * them whenever the stars are recalculated. The horn and signal tests change XP through the
 * manager's handlers, then read the score, the stars or the text on screen.
 */
#include <engine/SettingsStore.h>
#include <gtest/gtest.h>

#include "GamePlayFixture.h"
#include "core/GlobalVariables.h"
#include "languages/TextReader.h"

namespace level_testing {
namespace {

// The tiers are 50, 85 and 100 percent of the maximum, rounded up. For 101 that is 50.5, 85.85 and
// 101, giving 51, 86 and 101. The same numbers are expected for XP and for coins.
struct Tiers {
  int maximum, one, two, three;
};
class RewardTiers : public testing_support::WorldTest, public ::testing::WithParamInterface<Tiers> {};

TEST_P(RewardTiers, RoundUpFromTheMaximum) {
  const Tiers t = GetParam();
  auto& data = engine::Object::Create("LevelData").AddComponent<LevelData>();
  data._iMaximumXPToGainForRewards = t.maximum;
  data._iMaximumRewards = t.maximum;
  // Called by hand once both maxima are set, because the tiers are worked out from them here.
  data.Awake();
  EXPECT_EQ(data.mi_XPRequired1, t.one);
  EXPECT_EQ(data.mi_XPRequired2, t.two);
  EXPECT_EQ(data.mi_XPRequired3, t.three);
  EXPECT_EQ(data.mi_CoinReward1, t.one);
  EXPECT_EQ(data.mi_CoinReward2, t.two);
  EXPECT_EQ(data.mi_CoinReward3, t.three);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, RewardTiers,
                         ::testing::Values(Tiers{100, 50, 85, 100}, Tiers{101, 51, 86, 101},
                                           Tiers{1000, 500, 850, 1000}, Tiers{0, 0, 0, 0}));

class StarsTest : public GamePlayTest {
 protected:
  // Recalculates at once, so a test can check the stars without running a frame.
  void SetXP(int xp) {
    gm().mi_XPPoint = xp;
    gm().calculateStarsCountInUpdate();
  }
  std::vector<bool> Shown() { return {ImageOf("Star1").enabled(), ImageOf("Star2").enabled(), ImageOf("Star3").enabled()}; }
};

TEST_F(StarsTest, StarsFollowTheThresholdsAndThreeAreKept) {
  StartLevel();
  // One point short of the first star; 85 then reaches the second exactly, and 70 lies between the
  // two.
  SetXP(49);
  EXPECT_EQ(gm().unlockedStars, 0);
  EXPECT_EQ(TextOf("XPGained").text, "49");
  SetXP(85);
  EXPECT_EQ(gm().unlockedStars, 2);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
  SetXP(70);  // a penalty below three stars can take one away
  EXPECT_EQ(gm().unlockedStars, 1);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  SetXP(100);
  EXPECT_EQ(gm().unlockedStars, 3);
  SetXP(0);  // once three, always three
  EXPECT_EQ(gm().unlockedStars, 3);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
}

class HornTest : public GamePlayTest {};

TEST_F(HornTest, HornInsideAZoneEarnsOnceHoweverLongHeld) {
  StartLevel();
  gm().mb_HornEnabled = true;
  // Thirty calls stand for a held horn and must pay the 250 only once.
  for (int i = 0; i < 30; ++i) gm().OnHornClick();
  EXPECT_EQ(gm().mi_XPPoint, 250);
  EXPECT_EQ(TextOf("WarningText").text, "250XP");
  gm().OnResetHornBool(false);  // leaving after sounding costs nothing
  EXPECT_EQ(gm().mi_XPPoint, 250);
}

TEST_F(HornTest, HornOutsideAZoneGivesNothing) {
  StartLevel();
  gm().OnHornClick();
  EXPECT_EQ(gm().mi_XPPoint, 0);
  EXPECT_EQ(TextOf("WarningText").text, "");
}

TEST_F(HornTest, MissingAZoneCostsHundredButNeverBelowZero) {
  StartLevel();
  gm().mi_XPPoint = 130;
  // True enters the zone and false leaves it. Leaving without sounding takes 130 to 30, and the
  // second miss would give -70 but stops at 0.
  gm().OnResetHornBool(true);
  gm().OnResetHornBool(false);
  EXPECT_EQ(gm().mi_XPPoint, 30);
  EXPECT_EQ(TextOf("WarningText").text, "- 100XP");
  EXPECT_EQ(TextOf("WarningText").color, (engine::Color{1, 0, 0, 1}));
  gm().OnResetHornBool(true);
  gm().OnResetHornBool(false);
  EXPECT_EQ(gm().mi_XPPoint, 0);
  EXPECT_FALSE(gm().mb_HornEnabled);
}

TEST_F(HornTest, ThreeStarsSurviveAMissedZoneTwoDoNot) {
  StartLevel({.maxXP = 400});  // 200, 340, 400
  gm().mi_XPPoint = 400;
  gm().calculateStarsCountInUpdate();
  gm().mb_HornEnabled = true;
  gm().OnResetHornBool(false);
  EXPECT_EQ(gm().unlockedStars, 3);

  // Three stars are never taken back, so both counts must be cleared before a lower score can show
  // two. Then 350 passes 340 for two stars, and the missed zone leaves 250, enough only for the
  // first at 200.
  gm().previousStarsCount = gm().unlockedStars = 0;
  gm().mi_XPPoint = 350;
  gm().calculateStarsCountInUpdate();
  ASSERT_EQ(gm().unlockedStars, 2);
  gm().mb_HornEnabled = true;
  gm().OnResetHornBool(false);
  EXPECT_EQ(gm().unlockedStars, 1);
}

TEST_F(HornTest, BrokenSignalTakesHundredDownToZero) {
  StartLevel();
  gm().mi_XPPoint = 40;
  gm().OnSignalBroke();
  EXPECT_EQ(gm().mi_XPPoint, 0);
  EXPECT_EQ(TextOf("WarningText").text, "Signal broke -100xp");
}

// The warning lines are asked for by their table keys: in French the player reads French.
TEST_F(HornTest, WarningLinesAreInThePlayersLanguage) {
  engine::Object::Create("TextReader").AddComponent<Localization::TextReader>();
  engine::Settings::SetInt("LanguageIndex", 1);
  StartLevel();
  gm().mi_XPPoint = 400;
  const struct {
    void (*warn)(GamePlayManager&);
    const char* shown;
  } cases[] = {{[](GamePlayManager& run) { run.OnSignalBroke(); }, "Signal franchi -100 XP"},
               {[](GamePlayManager& run) { run.SetWarningText("Station Reached", {0, 1, 0, 1}, 0.0f); },
                "Gare atteinte"},
               {[](GamePlayManager& run) { run.SetWarningText("No such key", {1, 1, 1, 1}, 0.0f); }, "No such key"}};
  // The last case has no table entry, so its key is shown as it stands.
  for (const auto& c : cases) {
    c.warn(gm());
    EXPECT_EQ(TextOf("WarningText").text, c.shown);
  }
}

TEST_F(HornTest, WarningClearsItselfAfterOneAndAHalfSeconds) {
  StartLevel();
  gm().SetWarningText("Station Reached", {0, 1, 0, 1}, 0.0f);
  Frames(80);  // 1.33 s
  EXPECT_EQ(TextOf("WarningText").text, "Station Reached");
  // That makes 95 frames, about 1.58 s, just past the limit.
  Frames(15);
  EXPECT_EQ(TextOf("WarningText").text, "");
}

}  // namespace
}  // namespace level_testing
