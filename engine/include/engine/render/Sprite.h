#pragma once
#include <array>
#include <memory>
#include <optional>

#include "engine/Math.h"
#include "engine/Resource.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a texture, used by UI images and sprite renderers. A sprite of a sheet made
// by tools/ui loads as "ui/Sprites.png#Name".
class Sprite : public Resource {
 public:
  std::shared_ptr<Texture> texture;
  Vector4 rect{0, 0, 0, 0};  // x, y (from the bottom), width, height in texture pixels (0 width: the whole texture)
  // Texture pixels per unit; a UI reference pixel is a hundredth of a unit, so a sheet drawn
  // at twice the reference size has 200.
  float pixelsPerUnit = 100.0f;
  // Of a 9-slice image: left, bottom, right, top edges in texture pixels that keep their size
  // while the middle stretches (see Image::Type::Sliced).
  Vector4 border{0, 0, 0, 0};
  // Of a 9-slice image whose middle is a plain vertical gradient: its colours at the bottom and
  // top edges of the middle, which a large middle is drawn from without a texture lookup.
  std::optional<std::array<Color, 2>> plainMiddle;
};

}  // namespace engine
