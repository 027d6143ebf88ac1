#include "level/run/StopBonus.h"

#include <algorithm>
#include <cmath>

#include "level/run/GameTimerHandler.h"

namespace {
std::string Metres(double metres) { return std::to_string(static_cast<int>(std::lround(metres))) + " m"; }
}  // namespace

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
  metres_ += std::isfinite(metres) ? std::abs(metres) : kNone;
  spare_ += std::max(secondsLeft, 0.0f);
  return earned;
}

std::string StopBonus::PrecisionLine() const {
  if (stops_ == 0) return "";
  const std::string off = Metres(metres_ / stops_);
  return (stops_ == 1 ? "STOP " + off + " FROM THE BOARD" : "STOPS " + off + " FROM THE BOARDS ON AVERAGE") +
         "  +" + std::to_string(points_) + " XP";
}

std::string StopBonus::PunctualityLine() const {
  if (stops_ == 0) return "";
  const int spare = static_cast<int>(std::ceil(spare_));
  return "TIME TO SPARE " + GameTimerHandler::FormatTime(spare / 60, spare % 60);
}

std::string StopBonus::ArrivalLine() const {
  if (stops_ == 0) return "";
  const double off = std::isfinite(lastMetres_) ? std::abs(lastMetres_) : kNone;
  const std::string where = off < 0.5 ? "AT THE BOARD" : Metres(off) + " FROM THE BOARD";
  return lastPoints_ > 0 ? where + "  +" + std::to_string(lastPoints_) + " XP" : where;
}
