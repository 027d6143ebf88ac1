#pragma once
#include <vector>

namespace engine {
class Light;
class MeshRenderer;
class SpriteRenderer;
class TextMesh;
class Camera;
}  // namespace engine

namespace engine::render {

// What one frame draws, collected in one pass over the world's objects.
struct FrameScene {
  std::vector<Camera*> cameras;  // by depth, lowest first
  std::vector<MeshRenderer*> meshes;
  std::vector<SpriteRenderer*> sprites;
  std::vector<TextMesh*> texts;
  const Light* sun = nullptr;
  std::vector<const Light*> lights;  // enabled point and spot lights

  void Collect();
};

}  // namespace engine::render
