#pragma once
#include <vector>

#include <engine/Math.h>

namespace engine {
class Object;
class Transform;
}  // namespace engine

// The stop zone painted on a platform's surface, around its STOP board (LevelProps).
class StopMarks {
 public:
  // The painted stretch over a centreline of the platform's track; side +1 right, -1 left.
  static void Zone(engine::Transform& parent, const std::vector<engine::Vector3>& centreline, float side);
  // Height of the platform's top above the track's centreline.
  static constexpr float kPlatformTop = 0.58f;
};
