#include "engine/render/TextMesh.h"

#include <algorithm>

#include "MeshBounds.h"
#include "engine/ComponentRegistry.h"
#include "engine/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TextMesh);

Vector4 TextMesh::worldBounds() const {
  if (text.empty()) return {0, 0, 0, -1};
  // Generous: glyphs are rarely wider than a line is high. The anchor may put the
  // text entirely on one side of the origin, so the sphere covers both sides.
  size_t lines = 1, longest = 0, current = 0;
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      current = 0;
    } else {
      longest = std::max(longest, ++current);
    }
  }
  const float h = lineHeight();
  const Vector2 extent(static_cast<float>(longest) * h, static_cast<float>(lines) * h);
  return render::TransformBounds({0, 0, 0, glm::length(extent)}, transform().localToWorldMatrix());
}

}  // namespace engine
