#pragma once
#include <memory>

#include "engine/Math.h"
#include "engine/Resource.h"
#include "engine/render/Texture.h"

namespace engine {

// Surface appearance. Renderers share a material unless they ask for their own instance.
class Material : public Resource {
 public:
  Color color{1, 1, 1, 1};
  std::shared_ptr<Texture> mainTexture;
  Vector2 mainTextureOffset{0, 0};  // the "_MainTex" offset
  Vector2 mainTextureScale{1, 1};
  bool unlit = false;
  bool transparent = false;
};

}  // namespace engine
