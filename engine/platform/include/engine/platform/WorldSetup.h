#pragma once

namespace engine {

class World;

// Starts a world outside its frame loop: the executable's first scene, and tests.
class WorldSetup {
 public:
  // Loads a scene now; its objects wake. False when the scene is not registered or its builder
  // refuses it: then nothing it made is left and no scene is active.
  static bool LoadSceneNow(World& world, int buildIndex);
};

}  // namespace engine
