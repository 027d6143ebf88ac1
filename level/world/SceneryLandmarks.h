#pragma once
#include <cstddef>
#include <string>

#include "level/world/LevelDescription.h"
#include "level/world/SceneryBuilder.h"
#include "level/world/ThemeScenery.h"

class SceneryCells;
class SeededRandom;
class Terrain;
class TrackLayout;
class TrackPath;

// What of a level's scenery stands at a place of its own on the line: stations with their
// shelters, lamps, name boards and houses, bridges over valleys and tunnels through hills.
class SceneryLandmarks {
 public:
  // A bridge or a tunnel on a route, from `from` to `to`.
  struct Crossing {
    std::string route;
    double from, to;
    bool tunnel;
    float depth;  // valley floor below, or hill top above, the rails
  };
  // Where they are grown: the level's line and land, the theme's look, what they are merged
  // into and the record of what was made.
  struct Site {
    const TrackLayout& layout;
    const Terrain& terrain;
    ThemeScenery::Style style;
    int seed, level;
    float band;
    SeededRandom& random;
    SceneryCells& cells;
    SceneryBuilder::Made& made;
  };

  explicit SceneryLandmarks(const Site& site) : site_(site) {}

  void Station(const LevelDescription::Station& s, size_t index);
  void Bridge(const Crossing& c);
  void Tunnel(const Crossing& c);

 private:
  // A made-up name of the theme's seed and the level, the same every time.
  std::string StationName(size_t index) const;
  // A station's name on a board on two posts, read from the train.
  void Board(const std::string& name, const TrackPath& path, double at, float lateral, float side);

  Site site_;
};
