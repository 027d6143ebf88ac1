/*
 * Gives a sprite its size in world units and a bounding sphere for it.
 */
#include "engine/render/SpriteRenderer.h"

#include "MeshBounds.h"
#include "engine/ComponentRegistry.h"
#include "engine/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer);

Vector2 SpriteRenderer::size() const {
  if (!sprite || sprite->pixelsPerUnit <= 0.0f) return {0, 0};
  Vector2 pixels(sprite->rect.z, sprite->rect.w);
  // A rect without width means the whole texture: 200 by 100 pixels at 100 per unit gives 2 by 1.
  if (pixels.x <= 0.0f && sprite->texture)
    pixels = Vector2(static_cast<float>(sprite->texture->width), static_cast<float>(sprite->texture->height));
  return pixels / sprite->pixelsPerUnit;
}

Vector4 SpriteRenderer::worldBounds() const {
  const Vector2 s = size();
  // A radius of -1 marks bounds that hold nothing.
  if (s.x <= 0.0f || s.y <= 0.0f) return {0, 0, 0, -1};
  return render::TransformBounds({0, 0, 0, glm::length(s) * 0.5f}, transform().localToWorldMatrix());
}

}  // namespace engine
