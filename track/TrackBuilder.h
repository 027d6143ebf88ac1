#pragma once
#include <string>

#include "track/TrackDescription.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

// Makes a track's objects from its description: under a root carrying the TrackLayout,
// "MainTrack" holds the main line's rail pieces; each switch is an object of its own name
// (at the point where its branch leaves) whose "CurrentTrack" holds the three through
// pieces the branch replaces and whose "NewTrack" holds the branch's pieces, with the
// TrackChangeHandler that keeps the branch off until the switch is thrown; "Placements"
// holds the level's objects placed along the routes.
class TrackBuilder {
 public:
  static constexpr double kMaxPieceLength = 40.0;

  static engine::Object& Build(const TrackDescription& description, engine::Transform* parent = nullptr);
  // One more placement on a built track (a root made by Build), as if its description had
  // listed it; null (with the reason logged) when it is refused.
  static engine::Object* AddPlacement(engine::Object& track, const TrackPlacementSpec& placement);
  // Null (with the reason logged) when the file cannot be read.
  static engine::Object* BuildFile(const std::string& path, engine::Transform* parent = nullptr);
};
