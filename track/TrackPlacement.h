#pragma once
#include <string>

#include <engine/Component.h>

// Marks an object the track builder placed for the level (a trigger volume, a platform, a
// signal, a board, an obstacle) with where it stands and the values its file gave it, for
// the components that later give it its meaning.
class TrackPlacement : public engine::Component {
  ENGINE_COMPONENT(TrackPlacement)
 public:
  std::string kind;
  std::string route = "main";
  float distance = 0.0f;
  bool rightSide = true;
  std::string properties;  // JSON text, "" when none
  ENGINE_REFLECT(("kind", kind), ("route", route), ("distance", distance), ("rightSide", rightSide),
                 ("properties", properties))
};
