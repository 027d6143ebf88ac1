/*
 * Checks lines laid at a fixed sideways distance from a route. ParallelLine::Beside returns a
 * description or nothing, and Drawn turns the description back into a path. Points of that path
 * are projected onto the route, so the check rests on where the line lies and not just on its
 * numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "track/ParallelLine.h"
#include "track/TrackPath.h"

namespace {

// A route of a straight, a right-hand curve and a straight, and lines beside it both ways.
TrackPath Route() {
  TrackPath path;
  path.AddStraight(300.0);
  path.AddCurve(500.0, 30.0, true);
  path.AddStraight(200.0);
  return path;
}

TrackPath Drawn(const TrackDescription& line) {
  TrackPath::State start;
  start.position = line.start;
  start.heading = line.heading;
  TrackPath path(start);
  for (const TrackSegment& s : line.route)
    if (s.type == TrackSegment::Type::Curve)
      path.AddCurve(s.radius, s.angle, s.right);
    else
      path.AddStraight(s.length);
  return path;
}

TEST(ParallelLine, RunsBesideTheRouteAtItsDistanceEitherWay) {
  const TrackPath route = Route();
  struct Case {
    double from, to, lateral;
    double radius;  // the line's curve
    bool right;
  };
  // Lateral is positive to the route's right, whichever way the line runs. On the right-hand 500 m
  // curve, 8 m to the right is the inside, 500 - 8 = 492, and 8 m to the left gives 508.
  for (const Case c : {Case{100.0, 700.0, 8.0, 492.0, true}, Case{100.0, 700.0, -8.0, 508.0, true},
                       Case{700.0, 100.0, 8.0, 492.0, false}, Case{700.0, 100.0, -9.0, 509.0, false}}) {
    const auto line = ParallelLine::Beside(route, c.from, c.to, c.lateral);
    ASSERT_TRUE(line) << c.from << " " << c.lateral;
    ASSERT_EQ(line->route.size(), 3u);
    EXPECT_EQ(line->route[1].type, TrackSegment::Type::Curve);
    EXPECT_NEAR(line->route[1].radius, c.radius, 1e-6);
    EXPECT_NEAR(line->route[1].angle, 30.0, 1e-6);
    EXPECT_EQ(line->route[1].right, c.right) << "a line run backwards turns the other way";
    const TrackPath drawn = Drawn(*line);
    for (double s = 0.0; s <= drawn.length(); s += 25.0) {
      const TrackPath::Projection p = route.Project(drawn.PositionAt(s));
      EXPECT_NEAR(p.lateral, c.lateral, 1e-3) << "at " << s;
      EXPECT_EQ(p.planDistance, 0.0f);
    }
    const TrackPath::Projection end = route.Project(drawn.end().position);
    EXPECT_NEAR(end.distance, c.to, 1e-3);
  }
}

TEST(ParallelLine, RefusesWhatCannotLieBesideTheRoute) {
  TrackPath climbing = Route();
  climbing.AddGradient(100.0, 0.02);
  climbing.AddStraight(100.0);
  TrackPath tight;
  tight.AddCurve(10.0, 90.0, true);
  // This route is level up to about 762 m, climbs until 862 and ends near 962, so 700 to 900 meets
  // the gradient and 1000 is past the end.
  EXPECT_FALSE(ParallelLine::Beside(climbing, 700.0, 900.0, 8.0)) << "not level";
  EXPECT_FALSE(ParallelLine::Beside(climbing, 100.0, 1000.0, 8.0)) << "beyond the route";
  EXPECT_FALSE(ParallelLine::Beside(climbing, 100.0, 100.5, 8.0)) << "no length";
  // The arc is about 15.7 m long, so 15 still lies on it. Nine metres to the inside would leave a
  // radius of 1 m; nine to the outside gives 19.
  EXPECT_FALSE(ParallelLine::Beside(tight, 0.0, 15.0, 9.0)) << "inside a curve tighter than the distance";
  EXPECT_TRUE(ParallelLine::Beside(tight, 0.0, 15.0, -9.0)) << "outside it";
  EXPECT_TRUE(ParallelLine::Beside(climbing, 100.0, 700.0, 8.0)) << "a level stretch of a climbing route";
}

}  // namespace
