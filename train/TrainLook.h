#pragma once
#include <engine/Math.h>

#include "train/TrainDescription.h"

namespace engine {
class Transform;
}

// What the game's ten trains look like. A car made by TrainBuilder gets a body built from
// the primitive model of its kind (content/models) stretched to the car's size and painted
// in the train's livery, trim and roof colours; a wheel on each child of its "WheelVisuals"
// (with a crank pin, so that turning shows); and a panel on each door leaf under "Doors".
class TrainLook {
 public:
  enum class Kind { Steam, Electric, Solar };
  static Kind KindOf(const TrainDescription& train);
  // By train number (1 to 10), from the descriptions in content/trains; train 1's for others.
  static Kind KindOf(int trainNumber);

  static void DressLocomotive(engine::Transform& car, const TrainDescription& train);
  static void DressCoach(engine::Transform& car, const TrainDescription& train);
  static void DressLocomotive(engine::Transform& car, int trainNumber);
  static void DressCoach(engine::Transform& car, int trainNumber);

  // The inside of the cab around the driver's eye (`cab`, looking along its z): the front
  // plate with its window, the roof, the side wall and the gauges on the sill, on an inactive
  // child "CabInside" that the camera shows while it is in the cab.
  static void BuildCabInside(engine::Transform& cab, const TrainDescription& train);
};
