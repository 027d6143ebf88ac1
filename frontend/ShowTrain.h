#pragma once

namespace engine {
class Object;
class Transform;
}  // namespace engine
struct TrainDescription;

// A train to look at in the front end's scenes: built and dressed like the game's own, with
// nobody at its controls. A kinematic one stays where its transform puts it (on a turntable).
class ShowTrain {
 public:
  static engine::Object& Build(const TrainDescription& description, engine::Transform* parent, bool kinematic);
};
