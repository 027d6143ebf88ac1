#pragma once
#include <vector>

#include <engine/Math.h>

namespace engine {
class Object;
class Transform;
}  // namespace engine

// What shows a driver where to stop: a STOP board on the platform, where the train's front
// should come to rest, and the stretch around it painted on the platform's surface.
class StopMarks {
 public:
  // A board on a post, facing the oncoming train; ground at y = 0 on the platform's top.
  static void Board(engine::Object& board);
  // The painted stretch over a centreline of the platform's track; side +1 right, -1 left.
  static void Zone(engine::Transform& parent, const std::vector<engine::Vector3>& centreline, float side);
  // Height of the platform's top above the track's centreline.
  static constexpr float kPlatformTop = 0.58f;
};
