#pragma once
#include <engine/Math.h>

namespace engine {
class Transform;
}

// What the game's ten trains look like. Bodies are built from the primitive models in
// content/models and painted in each train's livery; the object a look is added to
// faces +z with the rail top at y = 0 in its own space.
class TrainLook {
 public:
  enum class Kind { Steam, Electric, Solar };
  // Train numbers 1 to 10; others look like train 1.
  static Kind KindOf(int trainNumber);
  static engine::Color LiveryOf(int trainNumber);

  // The locomotive (with its tender for steam engines, on a child "Tender" placed behind
  // it) and a headlight: a spot Light on a child "HeadLight", switched by its enabled flag.
  static void DressLocomotive(engine::Transform& body, int trainNumber);
  static void DressCoach(engine::Transform& body, int trainNumber);
  // Length of the locomotive (with tender) and of a coach, for spacing the cars.
  static float LocomotiveLength(int trainNumber);
  static float CoachLength() { return 16.6f; }
};
