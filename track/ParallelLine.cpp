#include "track/ParallelLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kStraightCurvature = 1e-9;
// A curve on the inside may shrink to this share of its length and no further.
constexpr double kLeastInsideShare = 0.2;
}  // namespace

std::optional<TrackDescription> ParallelLine::Beside(const TrackPath& route, double from, double to, double lateral) {
  const double low = std::min(from, to), high = std::max(from, to);
  if (low < 0.0 || high > route.length() || high - low < 1.0 || !route.LevelBetween(low, high)) return std::nullopt;
  const bool reversed = to < from;
  std::vector<TrackPath::PlanPiece> pieces = route.PlanBetween(low, high);
  if (reversed) std::reverse(pieces.begin(), pieces.end());

  TrackDescription line;
  line.name = "Line";
  const TrackPath::State start = route.StateAt(from);
  line.start = start.position + glm::dvec3(route.RightAt(from)) * lateral;
  line.heading = start.heading + (reversed ? 180.0 : 0.0);
  for (const TrackPath::PlanPiece& p : pieces) {
    // The centre of a curve is 1 / curvature to its right: the line's radius is that less the offset.
    const double share = 1.0 - lateral * p.curvature;
    if (share < kLeastInsideShare) return std::nullopt;
    const double length = p.length * share;
    const double curvature = (reversed ? -p.curvature : p.curvature) / share;
    TrackSegment s;
    if (std::fabs(curvature) < kStraightCurvature) {
      s.type = TrackSegment::Type::Straight;
      s.length = length;
    } else {
      s.type = TrackSegment::Type::Curve;
      s.radius = 1.0 / std::fabs(curvature);
      s.angle = length * std::fabs(curvature) * 180.0 / std::numbers::pi;
      s.right = curvature > 0.0;
    }
    line.route.push_back(s);
  }
  return line;
}
