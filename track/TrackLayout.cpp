/*
 * Converts between distances along a track's routes and points in the world. The paths are in the
 * root's space, so the pose methods apply the root's transform last, while Locate first brings the
 * point into that space. Poses fall back to the main line for an unknown route; Centreline returns
 * no points instead.
 */
#include "track/TrackLayout.h"

#include <cmath>
#include <limits>

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(TrackLayout);

const TrackLayout::Route* TrackLayout::FindRoute(std::string_view name) const {
  for (const Route& r : routes)
    if (r.name == name) return &r;
  return nullptr;
}

const TrackLayout::Switch* TrackLayout::FindSwitch(std::string_view name) const {
  for (const Switch& s : switches)
    if (s.name == name) return &s;
  return nullptr;
}

namespace {
// Null only when there is no main line either; the pose methods then give the root's own position
// and rotation.
const TrackPath* PathOr(const TrackLayout& layout, std::string_view route) {
  const TrackLayout::Route* r = layout.FindRoute(route);
  if (!r) r = layout.FindRoute("main");
  return r ? r->path.get() : nullptr;
}
}  // namespace

engine::Vector3 TrackLayout::WorldPosition(std::string_view route, double distance) const {
  const TrackPath* p = PathOr(*this, route);
  return transform().TransformPoint(p ? p->PositionAt(distance) : engine::Vector3(0.0f));
}

engine::Quaternion TrackLayout::WorldRotation(std::string_view route, double distance) const {
  const TrackPath* p = PathOr(*this, route);
  return transform().rotation() * (p ? p->RotationAt(distance) : engine::math::Identity());
}

// Without routes the result's route stays null. Otherwise it points into routes, so changing that
// vector can leave it dangling.
TrackLayout::Location TrackLayout::Locate(const engine::Vector3& worldPoint) const {
  const engine::Vector3 local = transform().InverseTransformPoint(worldPoint);
  Location best;
  float bestScore = std::numeric_limits<float>::infinity();
  for (const Route& r : routes) {
    const TrackPath::Projection p = r.path->Project(local);
    const float score = std::hypot(p.lateral, p.planDistance);
    // Being strict, this keeps the earlier route when two score the same.
    if (score < bestScore) {
      bestScore = score;
      best.route = &r;
      best.at = p;
    }
  }
  return best;
}

std::vector<engine::Vector3> TrackLayout::Centreline(std::string_view route, double step) const {
  const Route* r = FindRoute(route);
  return r ? r->path->Sample(0.0, r->path->length(), step) : std::vector<engine::Vector3>{};
}
