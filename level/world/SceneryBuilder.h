#pragma once
#include <string>
#include <vector>

#include "level/world/LevelDescription.h"

class SceneryStreamer;
class ThemeScenery;
namespace engine {
class Object;
}

// Dresses a built level with its theme's scenery, grown from the theme's seed and the level's
// number: the land along the line with its cuttings and embankments, bridges over valleys and
// tunnels through hills where the line is free for them, stations with shelters, name boards
// and houses, a town's streets and road bridges over the line, the things of the theme beside
// the line and hills on the horizon. Everything is placed from the track, so that nothing
// stands on the line or within the room a train needs, and the same seed grows the same world.
class SceneryBuilder {
 public:
  // Nothing stands closer than this to any centre line, but for the stations' own furniture on
  // their platforms: the trains' width and overhang on curves, with room to spare.
  static constexpr float kClearance = 6.5f;

  // What was made, for those that check it.
  struct Made {
    engine::Object* root = nullptr;       // "Scenery", under the track root
    SceneryStreamer* streamer = nullptr;  // on the root: the land and things along the line
    std::vector<std::string> stationNames;
    int bridges = 0, tunnels = 0, overpasses = 0;
    std::string landmark;                   // the theme's landmark, when there was room for it
    std::vector<int> stationDesigns;        // of each station, in order
  };
  // Under the level's track root (the object with its TrackLayout), with the land round the
  // level's start; the rest of the land and the things along the line are grown as the
  // camera comes near (SceneryStreamer). An unknown style is logged and left bare.
  static Made Build(const LevelDescription& level, engine::Object& track, const ThemeScenery& theme);
};
