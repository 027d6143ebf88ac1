#pragma once
#include <engine/Math.h>

namespace engine {
class Transform;
}  // namespace engine

// The river under a bridge: a ribbon of water whose ripples drift downstream and, on open
// water, a small boat going to and fro under the arches. A frozen river lies still.
class RiverWater {
 public:
  // `at` puts the river's middle on the valley floor, its length along x; width across z.
  static void Build(engine::Transform& parent, const engine::Matrix4& at, float length, float width,
                    const engine::Color& water, bool frozen);
};
