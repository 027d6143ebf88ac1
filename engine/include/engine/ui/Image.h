#pragma once
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A UI picture: a sprite (or the material's main texture) tinted by color. A Sliced image
// keeps its sprite's borders at their size (scaled with the UI) and stretches the middle:
// rounded panels and buttons of any size from one small picture.
class Image : public Graphic {
  ENGINE_COMPONENT(Image)
 public:
  enum class Type { Simple, Filled, Sliced };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<Sprite> sprite;
  // Optional: its main texture and texture offset are drawn when there is no sprite.
  std::shared_ptr<Material> material;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;  // 0..1 of a Filled image is drawn
  bool preserveAspect = false;
  bool fillCenter = true;  // of a Sliced image: false draws the frame alone
  ENGINE_REFLECT(("color", color), ("raycastTarget", raycastTarget), ("sprite", sprite), ("material", material),
                 ("type", type), ("fillMethod", fillMethod), ("fillAmount", fillAmount),
                 ("preserveAspect", preserveAspect), ("fillCenter", fillCenter))
};

}  // namespace engine
