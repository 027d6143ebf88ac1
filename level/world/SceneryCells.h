#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <engine/Math.h>
#include <engine/render/MeshBuilder.h>

#include "level/world/SceneryProps.h"

namespace engine {
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

// Scenery merged into one mesh per square of land and kind, so that squares out of view
// cull away whole and a whole level costs few draws. Small things go on a layer the gameplay
// camera culls at 200 m; big ones stand on the default layer, left out beyond 650 m.
class SceneryCells {
 public:
  SceneryCells(bool night, float side) : night_(night), side_(side) {}
  // Where the thing at `p` is built: the square's lit and glowing meshes.
  SceneryProps::Target At(const engine::Vector3& p, bool big);
  // Each square's meshes, its builders emptied as they go: a level's scenery is big.
  void Show(engine::Transform& parent);

  // A mesh of its own under `parent`, on `layer`.
  static engine::MeshRenderer& ShowMesh(const std::string& name, engine::Transform& parent,
                                        const engine::MeshBuilder& b, std::shared_ptr<engine::Material> material,
                                        int layer);

 private:
  struct Cell {
    engine::MeshBuilder lit, glow;
  };
  bool night_;
  float side_;
  std::map<std::pair<int, int>, Cell> near_, far_;
};
