/*
 * Exchanges the axial shape's settings with a field visitor and asks for a rebuild after a write.
 */
#include "engine/physics/AxialCollider.h"

namespace engine {

void AxialCollider::Reflect(FieldVisitor& v) {
  ReflectCommon(v);
  Field(v, "center", center_);
  Field(v, "radius", radius_);
  Field(v, "height", height_);
  Field(v, "direction", direction_);
  if (v.writes()) ShapeChanged();
}

}  // namespace engine
