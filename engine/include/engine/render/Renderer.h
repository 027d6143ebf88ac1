#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Base of everything drawn in the 3D view; a disabled renderer is not drawn.
class Renderer : public Component {
 public:
  // Not drawn when farther than this from the camera (the edge of its bounds); 0: as far as
  // its layer's cull distance. Far scenery that the fog all but hides is left out this way.
  float cullDistance = 0.0f;

  // World-space bounding sphere for culling: centre (xyz) and radius (w); w < 0 when there is nothing to draw.
  virtual Vector4 worldBounds() const = 0;
};

}  // namespace engine
