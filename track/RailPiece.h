#pragma once
#include <memory>
#include <string>

#include <engine/Component.h>
#include <engine/Math.h>

#include "track/TrackPath.h"

// One stretch of rail with its own collider (a mesh of the grooves). A switch's through
// route and branch are made of such pieces; enabling and disabling their colliders is what
// sends the wheels one way or the other. The look of the track can be drawn from the route
// and the distances.
class RailPiece : public engine::Component {
  ENGINE_COMPONENT(RailPiece)
 public:
  enum class Kind { Plain, Through, Branch };

  Kind kind = Kind::Plain;
  std::string route = "main";
  float startDistance = 0.0f;
  float endDistance = 0.0f;
  ENGINE_REFLECT(("kind", kind), ("route", route), ("startDistance", startDistance), ("endDistance", endDistance))

  // The route's centre line in the track root's space (shared by the route's pieces).
  std::shared_ptr<const TrackPath> path;

  float length() const { return endDistance - startDistance; }
};
