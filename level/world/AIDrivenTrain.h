#pragma once
#include <string>

#include "level/world/LevelDescription.h"

namespace engine {
class Transform;
}
class TrackLayout;
class Train_ai;

// A level's torque-driven AI train on its line: the rails beside the route with a buffer at
// their end, and the train standing on them with its drive switched off until a curve
// volume switches it on.
class AIDrivenTrain {
 public:
  // Under `parent` as `name`; the train's drive, or null (with the reason logged and nothing
  // left behind) when its cars or its line cannot be had.
  static Train_ai* Build(const LevelDescription::CurveTrain& train, const TrackLayout& layout,
                         engine::Transform& parent, const std::string& name);
  // Where the buffer stands, this far short of the line's end.
  static constexpr double kBufferShort = 4.0;
};
