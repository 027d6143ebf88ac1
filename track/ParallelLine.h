#pragma once
#include <optional>

#include "track/TrackDescription.h"
#include "track/TrackPath.h"

// A line of its own beside a stretch of a route, a fixed distance to one side: the stretch's
// plan moved sideways (a curve's radius grows or shrinks by the distance), in the route's
// space, from beside `from` to beside `to`; when `to` comes before `from` the line runs the
// other way along the route.
class ParallelLine {
 public:
  // `lateral`: metres to the route's right (negative: left). Nothing when the stretch is not
  // all on the route, is not level, or curves too tightly towards that side.
  static std::optional<TrackDescription> Beside(const TrackPath& route, double from, double to, double lateral);
};
