#pragma once
#include <string>

namespace engine {
class Object;
}

// From outside, a tunnel hides the train: while the engine runs through the bore the camera
// rides in the cab, and goes back to the view it had once the engine is well out of it.
class TunnelCameraVolumes {
 public:
  // The pair of volumes around the bore from `from` to `to` metres along `route`; `number`
  // tells the level's tunnels apart in the volumes' names.
  static void Place(engine::Object& track, const std::string& route, double from, double to, int number);
};
