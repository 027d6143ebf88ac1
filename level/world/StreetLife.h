#pragma once
#include <functional>

#include <engine/Math.h>
#include <engine/Transform.h>

class SeededRandom;
class Terrain;
class TrackPath;

// The life of a town's streets beside the line: cars driving up and down them and people
// walking and standing on their pavements, for one stretch of the line.
class StreetLife {
 public:
  // Along the streets `street` metres each side of `path` from `from` to `to`, where `clear`
  // allows it; what moves goes under `parent`, which the stretch's streaming keeps or drops.
  static void Populate(engine::Transform& parent, const TrackPath& path, const Terrain& terrain, double from,
                       double to, float street, SeededRandom& random,
                       const std::function<bool(const engine::Vector3&)>& clear);
};
