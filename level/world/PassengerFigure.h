#pragma once
#include <engine/Object.h>
#include <engine/Transform.h>

// The low-poly people who wait on the platforms: a body, a head and four limbs that pivot at
// their joints, with clothing colours, skin tone and height chosen from a seed, posed by a
// CharacterAnimator (idle, walk, wave) through the passenger's CharacterAnimSelector.
class PassengerFigure {
 public:
  // Standing at the parent's origin, facing +z, feet at y = 0.
  static engine::Object& Build(engine::Transform& parent, int seed);
};
