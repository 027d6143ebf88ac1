#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include <engine/Math.h>

// The centre line of one route: straights and circular curves in plan, with a height
// profile of constant grades joined by even grade changes. Distances are measured in plan
// from the route's start. Headings are in degrees, 0 along +z, growing to the right (+x).
class TrackPath {
 public:
  struct State {
    glm::dvec3 position{0.0};
    double heading = 0.0;  // degrees
    double grade = 0.0;    // rise per unit of distance
  };
  enum class Kind { Straight, Curve };
  struct Projection {
    double distance = 0.0;  // nearest distance along the route
    float lateral = 0.0f;   // to the right of the centre line
    float vertical = 0.0f;  // above the track line
    float planDistance = 0.0f;  // how far the point is from the route in plan (0 when alongside)
  };

  TrackPath();
  explicit TrackPath(const State& start);

  void AddStraight(double length);
  // A curve of the given radius turning by angleDegrees to the right or the left.
  void AddCurve(double radius, double angleDegrees, bool right);
  // A straight over which the grade changes evenly to toGrade; later pieces keep it.
  void AddGradient(double length, double toGrade);

  double length() const { return length_; }
  const State& start() const { return start_; }
  State end() const { return StateAt(length_); }

  State StateAt(double distance) const;  // clamped to the route
  engine::Vector3 PositionAt(double distance) const;
  // +z along the track (climbing with the grade), +x to the right, level sideways.
  engine::Quaternion RotationAt(double distance) const;
  float HeadingAt(double distance) const;
  float GradeAt(double distance) const;
  // 1 / radius, positive when curving right; 0 on straights.
  float CurvatureAt(double distance) const;
  // How fast the grade changes (per unit of distance); 0 on constant grades.
  float GradeChangeAt(double distance) const;
  Kind KindAt(double distance) const;
  engine::Vector3 RightAt(double distance) const;

  // The plan over [from, to] (clamped to the route) as pieces of even curvature, in order.
  struct PlanPiece {
    double length = 0.0;
    double curvature = 0.0;  // 1 / radius, positive when curving right
  };
  std::vector<PlanPiece> PlanBetween(double from, double to) const;
  // Whether the line neither climbs nor changes its grade anywhere over [from, to].
  bool LevelBetween(double from, double to) const;

  Projection Project(const engine::Vector3& point) const;
  // Points along the centre line from `from` to `to`, at most `step` apart, both ends included.
  std::vector<engine::Vector3> Sample(double from, double to, double step) const;

 private:
  struct Plan {
    double s0, length, x0, z0, heading0;  // heading in radians
    double curvature;                     // 1/m, + right
  };
  struct Profile {
    double s0, length, y0, grade0, grade1;
  };
  const Plan& PlanAt(double s) const;
  const Profile& ProfileAt(double s) const;
  // A piece of the given plan curvature over which the grade goes to toGrade (or stays).
  void Add(double length, double curvature, std::optional<double> toGrade);
  static double HeightIn(const Profile& p, double s);
  static double GradeIn(const Profile& p, double s);

  State start_;
  std::vector<Plan> plan_;
  std::vector<Profile> profile_;
  double length_ = 0.0;
};
