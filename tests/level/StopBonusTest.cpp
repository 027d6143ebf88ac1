#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "level/hud/StopDistanceText.h"
#include "level/run/StopBonus.h"

namespace level_testing {
namespace {

TEST(StopBonusTest, PointsFallOffWithTheMetresFromTheBoardEitherWay) {
  const struct {
    double metres;
    int points;
  } cases[] = {{0.0, 100}, {1.0, 100}, {-1.0, 100}, {3.0, 90},  {-3.0, 90}, {11.0, 50},
               {20.0, 5},  {20.9, 0},  {21.0, 0},   {-40.0, 0}, {1e9, 0},   {std::nan(""), 0}};
  for (const auto& c : cases) EXPECT_EQ(StopBonus::PointsFor(c.metres), c.points) << c.metres;
}

TEST(StopBonusTest, ArrivalsAddUpForTheResults) {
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
  EXPECT_EQ(bonus.PrecisionLine(), "STOPS 17 m FROM THE BOARDS ON AVERAGE  +90 XP");
  EXPECT_EQ(bonus.PunctualityLine(), "TIME TO SPARE 00:43");
  // A stop whose distance could not be read counts as far off.
  EXPECT_EQ(bonus.Arrive(std::numeric_limits<double>::infinity(), 60.0f), 0);
  EXPECT_EQ(bonus.stops(), 3);
  EXPECT_EQ(bonus.PunctualityLine(), "TIME TO SPARE 01:43");
}

TEST(StopBonusTest, TheHudReadsTheWayToTheBoard) {
  const struct {
    double metres;
    const char* shown;
  } cases[] = {{320.4, "320 m"}, {10.5, "11 m"}, {10.0, "STOP HERE"}, {0.0, "STOP HERE"},
               {-10.0, "STOP HERE"}, {-12.0, "12 m PAST"}};
  for (const auto& c : cases) EXPECT_EQ(StopDistanceText::ForMetres(c.metres), c.shown) << c.metres;
}

}  // namespace
}  // namespace level_testing
