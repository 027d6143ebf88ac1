/*
 * Scores each stop by its distance from the board and words the tallies for display. Arrive adds
 * to the totals and remembers the last stop; the three lines only read them and are empty until a
 * first stop is made.
 */
#include "level/run/StopBonus.h"

#include <algorithm>
#include <cmath>

#include "languages/FilledText.h"
#include "languages/LanguageHandler.h"
#include "level/run/GameTimerHandler.h"

namespace {
std::string WholeMetres(double metres) { return std::to_string(std::lround(metres)); }
std::string WithPoints(std::string line, int points) {
  return points > 0 ? line + "  " + FilledText::Of("xpEarned", {std::to_string(points)}) : line;
}
}  // namespace

// Full points up to kExact, then a straight fall to nothing at kNone, rounded down to a multiple
// of 5. Stopping short and overrunning count alike. If full points were 50, a share of 0.55 would
// give 27.5 and pay 25.
int StopBonus::PointsFor(double metres) {
  const double off = std::abs(metres);
  if (!(off < kNone)) return 0;  // also a distance that is not a number
  if (off <= kExact) return kFullPoints;
  const double share = (kNone - off) / (kNone - kExact);
  return static_cast<int>(std::floor(share * kFullPoints / 5.0)) * 5;
}

int StopBonus::Arrive(double metres, float secondsLeft) {
  const int earned = PointsFor(metres);
  points_ += earned;
  lastMetres_ = metres;
  lastPoints_ = earned;
  ++stops_;
  // A distance that is not finite counts as kNone, which keeps the average in PrecisionLine a
  // usable number.
  metres_ += std::isfinite(metres) ? std::abs(metres) : kNone;
  // A late arrival adds nothing, so it cannot eat into time spared at other stops.
  spare_ += std::max(secondsLeft, 0.0f);
  return earned;
}

std::string StopBonus::PrecisionLine() const {
  if (stops_ == 0) return "";
  const std::string off = WholeMetres(metres_ / stops_);
  return FilledText::Of(stops_ == 1 ? "stopFromTheBoard" : "stopsFromTheBoards", {off}) + "  " +
         FilledText::Of("xpEarned", {std::to_string(points_)});
}

std::string StopBonus::PunctualityLine() const {
  if (stops_ == 0) return "";
  // Part seconds round up: 74.2 s becomes 75 and is formatted from 1 and 15.
  const int spare = static_cast<int>(std::ceil(spare_));
  return FilledText::Of("timeToSpare", {GameTimerHandler::FormatTime(spare / 60, spare % 60)});
}

std::string StopBonus::ArrivalLine() const {
  if (stops_ == 0) return "";
  const double off = std::isfinite(lastMetres_) ? std::abs(lastMetres_) : kNone;
  // Below half a metre the rounded figure would be 0, so words take its place.
  const std::string where = off < 0.5 ? LanguageHandler::GetCurrentLanguageText("atTheBoard")
                                      : FilledText::Of("fromTheBoard", {WholeMetres(off)});
  return WithPoints(where, lastPoints_);
}
