#pragma once
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A sprite as a flat quad in the world, facing the object's -z (towards a camera
// looking along +z), sized by the sprite's pixels per unit and the object's scale.
class SpriteRenderer : public Renderer {
  ENGINE_COMPONENT(SpriteRenderer)
 public:
  std::shared_ptr<Sprite> sprite;
  Color color{1, 1, 1, 1};
  bool flipX = false;
  bool flipY = false;
  ENGINE_REFLECT(("sprite", sprite), ("color", color), ("flipX", flipX), ("flipY", flipY),
                 ("cullDistance", cullDistance))

  // Width and height in local units (0 when there is no sprite).
  Vector2 size() const;
  Vector4 worldBounds() const override;
};

}  // namespace engine
