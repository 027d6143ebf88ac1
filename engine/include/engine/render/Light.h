#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A light; switched on and off by its enabled flag. The first enabled directional
// light is the scene's sun; point and spot lights light what is within their range.
class Light : public Component {
  ENGINE_COMPONENT(Light)
 public:
  enum class Type { Directional, Point, Spot };

  Type type = Type::Directional;
  Color color{1, 1, 1, 1};
  float intensity = 1.0f;
  float range = 10.0f;      // point and spot
  float spotAngle = 30.0f;  // full cone angle in degrees, spot only
  ENGINE_REFLECT(("type", type), ("color", color), ("intensity", intensity), ("range", range), ("spotAngle", spotAngle))

  // Directional and spot lights shine along the object's +z.
  Vector3 direction() const;
};

}  // namespace engine
