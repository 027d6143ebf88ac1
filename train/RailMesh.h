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
  static constexpr double kSampleSpacing = 2.0;  // metres between cross-sections

  static std::shared_ptr<engine::Mesh> Build(const TrackPath& path, double from, double to,
                                             const engine::Vector3& origin, const engine::Quaternion& rotation);
};
