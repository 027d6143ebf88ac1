/*
 * Turns a stretch of track into a triangle mesh of its two V-shaped grooves. It first picks the
 * distances at which to cut the track, closer together where it bends more, then places six points
 * at each cut and joins neighbouring cuts with quads. The index step relies on the exact order in
 * which the points were added.
 */
#include "track/RailMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "track/RailProfile.h"
#include "track/TrackPath.h"

std::shared_ptr<engine::Mesh> RailMesh::Build(const TrackPath& path, double from, double to,
                                              const engine::Vector3& origin, const engine::Quaternion& rotation) {
  auto mesh = std::make_shared<engine::Mesh>();
  // A chord of length L on a curve of curvature k strays from it by L * L * k / 8.
  auto bendAt = [&](double s) -> double { return std::max(std::fabs(path.CurvatureAt(s)), std::fabs(path.GradeChangeAt(s))); };
  std::vector<double> cuts{from};
  while (cuts.back() < to - 1e-9) {
    const double s = cuts.back();
    double step = std::min(to - s, kMaxSection);
    // Shrink until the sharpest bend met along the way allows the step.
    for (int i = 0; i < 8; ++i) {
      // The 1e-9 floor stops straight track dividing by zero; it allows 4000 m, so kMaxSection
      // decides there. A 100 m radius bends by 0.01, which allows sqrt(0.016 / 0.01), about 1.26
      // m.
      const double bend = std::max({bendAt(s), bendAt(s + step * 0.5), bendAt(s + step), 1e-9});
      const double allowed = std::sqrt(8.0 * kTolerance / bend);
      if (allowed >= step) break;
      step = allowed;
    }
    cuts.push_back(s + step);
  }
  const int sections = static_cast<int>(cuts.size()) - 1;
  // Height of a face's top edge above the groove bottom: 0.8 * tan(40°), about 0.67, which ends
  // about 0.21 above the track line.
  const float rise = RailProfile::kFaceHalfWidth * std::tan(RailProfile::FaceAngle());
  const engine::Quaternion toLocal = glm::inverse(rotation);
  // Per cross-section, per rail: apex, inner top, outer top.
  constexpr uint32_t kPerSection = 6;
  for (int i = 0; i <= sections; ++i) {
    const double s = cuts[static_cast<size_t>(i)];
    const engine::Vector3 centre = path.PositionAt(s);
    const engine::Quaternion r = path.RotationAt(s);
    const engine::Vector3 right = r * engine::Vector3(1, 0, 0), up = r * engine::Vector3(0, 1, 0);
    // Left rail first: its points are 0 to 2 of the section, the right rail's 3 to 5.
    for (float side : {-1.0f, 1.0f}) {
      const engine::Vector3 groove = centre + right * (side * RailProfile::kRailSpacing * 0.5f);
      const engine::Vector3 apex = groove - up * RailProfile::kApexDepth;
      const engine::Vector3 lift = up * (rise - RailProfile::kApexDepth);
      const engine::Vector3 inner = groove - right * (side * RailProfile::kFaceHalfWidth) + lift;
      const engine::Vector3 outer = groove + right * (side * RailProfile::kFaceHalfWidth) + lift;
      for (const engine::Vector3& p : {apex, inner, outer}) mesh->positions.push_back(toLocal * (p - origin));
    }
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(sections); ++i) {
    const uint32_t a = i * kPerSection, b = a + kPerSection;
    for (uint32_t rail = 0; rail < 2; ++rail) {
      const uint32_t apex = rail * 3;
      for (uint32_t top : {apex + 1, apex + 2}) {
        // Faces turned towards the groove's open side.
        const bool flip = (top == apex + 1) == (rail == 0);
        const uint32_t q[4] = {a + apex, a + top, b + top, b + apex};
        if (flip)
          mesh->indices.insert(mesh->indices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        else
          mesh->indices.insert(mesh->indices.end(), {q[0], q[2], q[1], q[0], q[3], q[2]});
      }
    }
  }
  return mesh;
}
