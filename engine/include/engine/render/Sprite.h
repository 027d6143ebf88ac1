#pragma once
#include <memory>

#include "engine/Math.h"
#include "engine/Resource.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a texture, used by UI images and sprite renderers.
class Sprite : public Resource {
 public:
  std::shared_ptr<Texture> texture;
  Vector4 rect{0, 0, 0, 0};  // x, y, width, height in texture pixels (0 width: the whole texture)
  float pixelsPerUnit = 100.0f;
};

}  // namespace engine
