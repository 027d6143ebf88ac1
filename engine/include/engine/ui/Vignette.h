#pragma once
#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A shade deepening towards the edges of its rectangle: clear inside an ellipse about
// `centre`, then darkening evenly to `shade` at the outer ellipse and beyond. Centre and radii
// are fractions of the rectangle's width and height (0.5 from the middle reaches the sides);
// `color` tints and fades the whole. Drawn as coloured triangles without a picture, so the clear
// middle costs nothing and the rest no texture lookups. Not cut by masks.
class Vignette : public Graphic {
  ENGINE_COMPONENT(Vignette)
 public:
  Color shade{0.0f, 0.0f, 0.0f, 1.0f};
  Vector2 centre{0.5f, 0.5f};  // from the bottom left
  float inner = 0.4f;
  float outer = 0.75f;
  ENGINE_REFLECT(("color", color), ("raycastTarget", raycastTarget), ("shade", shade), ("centre", centre),
                 ("inner", inner), ("outer", outer))
};

}  // namespace engine
