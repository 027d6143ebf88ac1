/*
 * Describes a route as two lists of pieces that Add fills together: the plan (ground position,
 * heading, curvature) and the profile (height, grade). Distances run along the plan, so climbing
 * does not lengthen them. Queries by distance look up the piece that holds it and work out the
 * pose by formula; Project goes the other way, from a point to a distance. Heading 0 faces +z and
 * grows to the right, towards +x.
 */
#include "track/TrackPath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kTinyCurvature = 1e-9;

// Wraps an angle to (-pi, pi], in one step however large it is.
double Wrap(double a) {
  // remainder takes off the nearest whole number of turns: 270 degrees becomes -90. It can return
  // -pi itself, which the next line moves to pi.
  a = std::remainder(a, 2.0 * std::numbers::pi);
  return a <= -std::numbers::pi ? a + 2.0 * std::numbers::pi : a;
}
}  // namespace

TrackPath::TrackPath() : TrackPath(State{}) {}
TrackPath::TrackPath(const State& start) : start_(start) {}

void TrackPath::Add(double length, double curvature, std::optional<double> toGrade) {
  // Read before the lists or length_ change, so the new piece joins on in position, heading and
  // grade. Without toGrade the grade is held: a straight after a climb keeps climbing. The length
  // must be above 0, since HeightIn and GradeIn divide by it; the callers drop other lengths.
  const State s = end();
  plan_.push_back({length_, length, s.position.x, s.position.z, s.heading * kDeg, curvature});
  profile_.push_back({length_, length, s.position.y, s.grade, toGrade.value_or(s.grade)});
  length_ += length;
}

void TrackPath::AddStraight(double length) {
  if (length > 0.0) Add(length, 0.0, std::nullopt);
}

void TrackPath::AddCurve(double radius, double angleDegrees, bool right) {
  if (radius > 0.0 && angleDegrees > 0.0) Add(radius * angleDegrees * kDeg, (right ? 1.0 : -1.0) / radius, std::nullopt);
}

void TrackPath::AddGradient(double length, double toGrade) {
  if (length > 0.0) Add(length, 0.0, toGrade);
}

const TrackPath::Plan& TrackPath::PlanAt(double s) const {
  // Pieces are in order of s0 because each is appended at the length so far. With starts at 0, 100
  // and 250, s = 100 finds the second piece: a joint belongs to the piece after it. The list must
  // not be empty.
  auto it = std::upper_bound(plan_.begin(), plan_.end(), s, [](double v, const Plan& p) { return v < p.s0; });
  return it == plan_.begin() ? plan_.front() : *(it - 1);
}

const TrackPath::Profile& TrackPath::ProfileAt(double s) const {
  auto it = std::upper_bound(profile_.begin(), profile_.end(), s, [](double v, const Profile& p) { return v < p.s0; });
  return it == profile_.begin() ? profile_.front() : *(it - 1);
}

double TrackPath::HeightIn(const Profile& p, double s) {
  const double u = std::clamp(s - p.s0, 0.0, p.length);
  // The grade changes evenly along the piece, so the height is a parabola: from grade 0 to 0.02
  // over 100 m it rises 0.25 m by halfway and 1 m by the end.
  return p.y0 + p.grade0 * u + (p.grade1 - p.grade0) * u * u / (2.0 * p.length);
}

double TrackPath::GradeIn(const Profile& p, double s) {
  const double u = std::clamp(s - p.s0, 0.0, p.length);
  return p.grade0 + (p.grade1 - p.grade0) * u / p.length;
}

TrackPath::State TrackPath::StateAt(double distance) const {
  if (plan_.empty()) return start_;
  const double s = std::clamp(distance, 0.0, length_);
  const Plan& p = PlanAt(s);
  const double t = std::clamp(s - p.s0, 0.0, p.length);
  State out;
  double heading = p.heading0;
  if (std::fabs(p.curvature) < kTinyCurvature) {
    out.position.x = p.x0 + std::sin(p.heading0) * t;
    out.position.z = p.z0 + std::cos(p.heading0) * t;
  } else {
    // A right-hand curve of radius 200 through 90 degrees, from the origin at heading 0, has
    // curvature 0.005 and ends at x = 200, z = 200. Headings add up without wrapping, so they can
    // pass 360.
    heading = p.heading0 + p.curvature * t;
    out.position.x = p.x0 + (std::cos(p.heading0) - std::cos(heading)) / p.curvature;
    out.position.z = p.z0 + (std::sin(heading) - std::sin(p.heading0)) / p.curvature;
  }
  const Profile& v = ProfileAt(s);
  out.position.y = HeightIn(v, s);
  out.heading = heading / kDeg;
  out.grade = GradeIn(v, s);
  return out;
}

engine::Vector3 TrackPath::PositionAt(double distance) const { return engine::Vector3(StateAt(distance).position); }

engine::Quaternion TrackPath::RotationAt(double distance) const {
  const State s = StateAt(distance);
  const double h = s.heading * kDeg;
  const engine::Vector3 forward(static_cast<float>(std::sin(h)), static_cast<float>(s.grade),
                                static_cast<float>(std::cos(h)));
  return engine::math::LookRotation(glm::normalize(forward), engine::Vector3(0, 1, 0));
}

float TrackPath::HeadingAt(double distance) const { return static_cast<float>(StateAt(distance).heading); }
float TrackPath::GradeAt(double distance) const { return static_cast<float>(StateAt(distance).grade); }

float TrackPath::CurvatureAt(double distance) const {
  if (plan_.empty()) return 0.0f;
  return static_cast<float>(PlanAt(std::clamp(distance, 0.0, length_)).curvature);
}

float TrackPath::GradeChangeAt(double distance) const {
  if (profile_.empty()) return 0.0f;
  const Profile& p = ProfileAt(std::clamp(distance, 0.0, length_));
  return static_cast<float>((p.grade1 - p.grade0) / p.length);
}

TrackPath::Kind TrackPath::KindAt(double distance) const {
  return std::fabs(CurvatureAt(distance)) < kTinyCurvature ? Kind::Straight : Kind::Curve;
}

engine::Vector3 TrackPath::RightAt(double distance) const {
  const double h = StateAt(distance).heading * kDeg;
  return engine::Vector3(static_cast<float>(std::cos(h)), 0.0f, static_cast<float>(-std::sin(h)));
}

std::vector<TrackPath::PlanPiece> TrackPath::PlanBetween(double from, double to) const {
  std::vector<PlanPiece> out;
  from = std::clamp(from, 0.0, length_);
  to = std::clamp(to, from, length_);
  for (const Plan& p : plan_) {
    const double a = std::max(from, p.s0), b = std::min(to, p.s0 + p.length);
    if (b - a > 1e-9) out.push_back({b - a, p.curvature});
  }
  return out;
}

bool TrackPath::LevelBetween(double from, double to) const {
  // Grade is linear within a piece, so zero at both ends means level throughout; pieces that only
  // touch the range do not count.
  for (const Profile& p : profile_)
    if (p.s0 < to && p.s0 + p.length > from && (p.grade0 != 0.0 || p.grade1 != 0.0)) return false;
  return true;
}

TrackPath::Projection TrackPath::Project(const engine::Vector3& point) const {
  Projection best;
  if (plan_.empty()) return best;
  double bestPlan = std::numeric_limits<double>::infinity();
  double bestS = 0.0;
  const double px = point.x, pz = point.z;
  for (const Plan& p : plan_) {
    double t = 0.0;
    if (std::fabs(p.curvature) < kTinyCurvature) {
      t = (px - p.x0) * std::sin(p.heading0) + (pz - p.z0) * std::cos(p.heading0);
    } else {
      // Angle of the point about the curve's centre, as a heading on the curve.
      const double r = 1.0 / p.curvature;
      // The centre lies a signed radius to the right of the start, so r is negative for left
      // curves. Dividing by r below lets one atan2 serve both directions.
      const double cx = p.x0 + std::cos(p.heading0) * r, cz = p.z0 - std::sin(p.heading0) * r;
      const double dx = (px - cx) / r, dz = (pz - cz) / r;
      const double heading = std::atan2(dz, -dx);
      const double mid = p.heading0 + p.curvature * p.length * 0.5;
      // Measuring from the curve's middle finds the right turn of the circle. On a right curve
      // from 170 to 230 degrees, atan2 may give -150; less the middle, 200, that wraps to 10, so
      // the point is at 210, 40 degrees in.
      t = (mid + Wrap(heading - mid) - p.heading0) / p.curvature;
    }
    t = std::clamp(t, 0.0, p.length);
    const glm::dvec3 at = StateAt(p.s0 + t).position;
    const double d = (at.x - px) * (at.x - px) + (at.z - pz) * (at.z - pz);
    // Height plays no part in the choice, and a tie keeps the earlier piece.
    if (d < bestPlan) {
      bestPlan = d;
      bestS = p.s0 + t;
    }
  }
  const State s = StateAt(bestS);
  const double h = s.heading * kDeg;
  const double ox = px - s.position.x, oz = pz - s.position.z;
  best.distance = bestS;
  best.lateral = static_cast<float>(ox * std::cos(h) - oz * std::sin(h));
  best.vertical = static_cast<float>(point.y - s.position.y);
  // Beyond either end the point is off the route by its distance along the track.
  const double along = ox * std::sin(h) + oz * std::cos(h);
  best.planDistance = static_cast<float>(std::fabs(along) > 1e-3 ? std::fabs(along) : 0.0);
  return best;
}

std::vector<engine::Vector3> TrackPath::Sample(double from, double to, double step) const {
  std::vector<engine::Vector3> out;
  from = std::clamp(from, 0.0, length_);
  to = std::clamp(to, from, length_);
  // At least one step, with both ends included: 25 m at step 10 gives 3 steps of 8.33 m and 4
  // points. An empty range gives the same point twice.
  const int n = std::max(1, static_cast<int>(std::ceil((to - from) / std::max(step, 1e-3))));
  for (int i = 0; i <= n; ++i) out.push_back(PositionAt(from + (to - from) * i / n));
  return out;
}
