/*
 * Pins down how a stop is scored and how it is put into words. One plain test feeds distances to
 * the points rule, while the others use a fixture with the language table, since they compare
 * finished texts. There a StopBonus takes one Arrive call per stop, with the metres from the board
 * and the seconds left, and its line methods word the running tally. The language is a shared
 * setting, so it has to be chosen before a text is asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <engine/Object.h>
#include <engine/SettingsStore.h>
#include <engine/platform/ApplicationSetup.h>

#include "languages/FilledText.h"
#include "languages/LocalizationFixture.h"
#include "level/hud/StopDistanceText.h"
#include "level/run/StopBonus.h"

namespace level_testing {
namespace {

// The stop texts come from the shipped language table, English unless a test picks another.
class StopTextsTest : public LocalizationTest {
 protected:
  // Runs afresh for each test, so a language picked by one test does not carry over into the next.
  StopTextsTest() {
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    engine::Object::Create("TextReader").AddComponent<Localization::TextReader>();
    engine::Settings::SetInt("LanguageIndex", 0);
  }
};

// Full points within a metre of the board, then 5 fewer for each metre beyond that: 3 m gives 100
// - 2 * 5 = 90, and 20.9 m leaves 0.5, which counts as 0. A distance that is not a number earns
// nothing.
TEST(StopBonusTest, PointsFallOffWithTheMetresFromTheBoardEitherWay) {
  const struct {
    double metres;
    int points;
  } cases[] = {{0.0, 100}, {1.0, 100}, {-1.0, 100}, {3.0, 90},  {-3.0, 90}, {11.0, 50},
               {20.0, 5},  {20.9, 0},  {21.0, 0},   {-40.0, 0}, {1e9, 0},   {std::nan(""), 0}};
  for (const auto& c : cases) EXPECT_EQ(StopBonus::PointsFor(c.metres), c.points) << c.metres;
}

TEST_F(StopTextsTest, ArrivalsAddUpForTheResults) {
  StopBonus bonus;
  EXPECT_EQ(bonus.PrecisionLine(), "");
  EXPECT_EQ(bonus.PunctualityLine(), "");
  EXPECT_EQ(bonus.Arrive(3.0, 42.5f), 90);
  EXPECT_EQ(bonus.ArrivalLine(), "3 m FROM THE BOARD  +90 XP");
  EXPECT_EQ(bonus.PrecisionLine(), "STOP 3 m FROM THE BOARD  +90 XP");
  EXPECT_EQ(bonus.PunctualityLine(), "TIME TO SPARE 00:43");
  // Past the board, with the countdown run down to nothing: no points, no time to spare.
  EXPECT_EQ(bonus.Arrive(-30.0, -0.5f), 0);
  EXPECT_EQ(bonus.ArrivalLine(), "30 m FROM THE BOARD");
  EXPECT_EQ(bonus.points(), 90);
  // The average ignores the side of the board: (3 + 30) / 2 = 16.5, shown as 17.
  EXPECT_EQ(bonus.PrecisionLine(), "STOPS 17 m FROM THE BOARDS ON AVERAGE  +90 XP");
  // Overrun time is not taken off the sum, or 42.5 - 0.5 would read 00:42.
  EXPECT_EQ(bonus.PunctualityLine(), "TIME TO SPARE 00:43");
  // A stop whose distance could not be read counts as far off.
  EXPECT_EQ(bonus.Arrive(std::numeric_limits<double>::infinity(), 60.0f), 0);
  EXPECT_EQ(bonus.stops(), 3);
  // The unread distance does not cost the stop its time: 42.5 + 60 = 102.5 seconds, shown as
  // 01:43.
  EXPECT_EQ(bonus.PunctualityLine(), "TIME TO SPARE 01:43");
}

TEST_F(StopTextsTest, TheHudReadsTheWayToTheBoard) {
  // The rows at 10.0 and 10.5 hold the edge of the "here" zone, which reaches 10 m to both sides
  // of the board.
  const struct {
    double metres;
    bool toReverse;  // to a siding's REV board
    const char* shown;
  } cases[] = {{320.4, false, "320 m"},     {10.5, false, "11 m"},          {10.0, false, "STOP HERE"},
               {0.0, false, "STOP HERE"},   {-10.0, false, "STOP HERE"},    {-12.0, false, "12 m PAST"},
               {320.4, true, "320 m to REV"}, {4.0, true, "REVERSE HERE"}, {-22.0, true, "22 m PAST"}};
  for (const auto& c : cases)
    EXPECT_EQ(c.toReverse ? StopDistanceText::ForMetres(c.metres, "reverseHere", "metresToReverse")
                          : StopDistanceText::ForMetres(c.metres),
              c.shown)
        << c.metres;
}

TEST_F(StopTextsTest, EveryStopTextIsShownInThePlayersLanguage) {
  StopBonus one;
  one.Arrive(3.0, 42.5f);
  // The copy carries on from the first stop while the original stays at one, which gives both the
  // singular and the plural wording.
  StopBonus two = one;
  two.Arrive(-30.0, 0.0f);
  engine::Settings::SetInt("LanguageIndex", 1);  // French
  EXPECT_EQ(StopDistanceText::ForMetres(320.4), "320 m");
  EXPECT_EQ(StopDistanceText::ForMetres(2.0), "ARRÊTEZ-VOUS ICI");
  EXPECT_EQ(StopDistanceText::ForMetres(-12.0), "12 m AU-DELÀ");
  EXPECT_EQ(StopDistanceText::ForMetres(2.0, "reverseHere", "metresToReverse"), "MARCHE ARRIÈRE ICI");
  EXPECT_EQ(StopDistanceText::ForMetres(90.0, "reverseHere", "metresToReverse"), "90 m avant REV");
  // The arrival was recorded in English, so this also shows that the line is worded when asked
  // for, not when the train arrives.
  EXPECT_EQ(one.ArrivalLine(), "À 3 m DU PANNEAU  +90 XP");
  EXPECT_EQ(one.PrecisionLine(), "ARRÊT À 3 m DU PANNEAU  +90 XP");
  EXPECT_EQ(one.PunctualityLine(), "TEMPS D'AVANCE 00:43");
  EXPECT_EQ(two.PrecisionLine(), "ARRÊTS À 17 m DES PANNEAUX EN MOYENNE  +90 XP");
  StopBonus exact;
  exact.Arrive(0.2, 1.0f);
  EXPECT_EQ(exact.ArrivalLine(), "AU PANNEAU  +100 XP");
  engine::Settings::SetInt("LanguageIndex", 2);  // German counts experience in EP
  EXPECT_EQ(one.PrecisionLine(), "HALT 3 m VON DER TAFEL  +90 EP");
  // Every stop key is in every language of the table, with its number place kept.
  for (int language = 0; language < Localization::TextReader::numberOfLanguages; ++language) {
    engine::Settings::SetInt("LanguageIndex", language);
    for (const char* key : {"nextStop", "stopHere", "atTheBoard"})
      EXPECT_FALSE(LanguageHandler::GetCurrentLanguageText(key).empty()) << language << " " << key;
    // The mark passed in as the value can only turn up in the result if the translation still has
    // a place for it.
    for (const char* key : {"metresToStop", "metresPast", "fromTheBoard", "stopFromTheBoard", "stopsFromTheBoards",
                            "xpEarned", "timeToSpare"})
      EXPECT_NE(FilledText::Of(key, {"#"}).find('#'), std::string::npos) << language << " " << key;
  }
}

}  // namespace
}  // namespace level_testing
