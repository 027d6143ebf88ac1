#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// Text drawn flat in the world (3D labels), facing the object's -z like a sprite.
class TextMesh : public Renderer {
  ENGINE_COMPONENT(TextMesh)
 public:
  enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

  std::string text;
  int fontSize = 32;            // pixel size the glyphs are rasterised at
  float characterSize = 0.1f;   // a line is fontSize * characterSize / 10 units high
  Color color{1, 1, 1, 1};
  Anchor anchor = Anchor::MiddleCenter;
  bool bold = false;
  ENGINE_REFLECT(("text", text), ("fontSize", fontSize), ("characterSize", characterSize), ("color", color),
                 ("anchor", anchor), ("bold", bold), ("cullDistance", cullDistance))

  // Height of one line in local units.
  float lineHeight() const { return static_cast<float>(fontSize) * characterSize / 10.0f; }
  Vector4 worldBounds() const override;
};

}  // namespace engine
