#pragma once
#include <memory>

#include <engine/Math.h>
#include <engine/Mesh.h>

class TrackPath;

// The solid part of a stretch of track: both grooves of the rail profile as triangles, for
// a rail piece's mesh collider. The mesh is in the space of the piece object, which stands
// at `origin` turned by `rotation`.
class RailMesh {
 public:
  // Cross-sections are placed so that the flat faces between them stray from the true curve
  // by at most this much (metres), and are never further apart than kMaxSection.
  static constexpr double kTolerance = 0.002;
  static constexpr double kMaxSection = 20.0;

  static std::shared_ptr<engine::Mesh> Build(const TrackPath& path, double from, double to,
                                             const engine::Vector3& origin, const engine::Quaternion& rotation);
};
