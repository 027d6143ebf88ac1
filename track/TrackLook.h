#pragma once
#include <memory>
#include <vector>

#include <engine/Math.h>
#include <engine/render/Material.h>

#include "track/RailProfile.h"

namespace engine {
class Transform;
}

// What a stretch of track looks like: two rails on sleepers in a ballast bed, on an
// embankment. Geometry is merged per chunk of track (two meshes per chunk: the bed, and the
// rails with their sleepers on a layer of its own) so a whole level's track costs a
// handful of draws, far chunks cull away and far rails and sleepers are not drawn at all.
class TrackLook {
 public:
  struct Options {
    float railSpacing = RailProfile::kRailSpacing;  // between the rails' centres, metres
    float sleeperSpacing = 0.65f;
    float chunkLength = 120.0f;    // metres of track per mesh
    bool ballast = true;
    float embankmentHeight = 0.6f;  // below the ballast; 0 for none
    int layer = 0;        // of the ballast and embankment (cull distances are per layer)
    int detailLayer = 8;  // of the rails and sleepers: fine detail that the cameras cull beyond 200 m
  };

  // Adds child objects under parent with the track's meshes. The centreline is in parent
  // space at rail-top height, in order along the track, a few metres apart (closer in
  // curves). Returns the number of chunks made.
  static int Build(engine::Transform& parent, const std::vector<engine::Vector3>& centreline, const Options& options);
  static int Build(engine::Transform& parent, const std::vector<engine::Vector3>& centreline) {
    return Build(parent, centreline, Options{});
  }

  // A station platform beside the track: side is +1 right of travel, -1 left.
  static void Platform(engine::Transform& parent, const std::vector<engine::Vector3>& centreline, float side,
                       float height = 0.9f, float width = 4.0f);

  // A polyline's length, and the position and heading at a distance along it (held to its ends).
  struct Station {
    engine::Vector3 position;
    engine::Vector3 forward;
  };
  static float Length(const std::vector<engine::Vector3>& points);
  static Station At(const std::vector<engine::Vector3>& points, float distance);
  // Points every `step` metres along a polyline, keeping its corners' positions.
  static std::vector<engine::Vector3> Resample(const std::vector<engine::Vector3>& points, float step);

  // The one material every track mesh shares (vertex colours carry the paint).
  static std::shared_ptr<engine::Material> SharedMaterial();
};
