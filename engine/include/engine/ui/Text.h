#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A UI label. An outline keeps it readable over any scene (white text on snow, dark on night).
class Text : public Graphic {
  ENGINE_COMPONENT(Text)
 public:
  enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                         LowerLeft, LowerCenter, LowerRight };
  // Body and Bold: the text font (every language); Display: titles and numbers (Latin letters,
  // others fall back to Bold).
  enum class Face { Body, Bold, Display };
  std::string text;
  int fontSize = 14;  // reference pixels
  Alignment alignment = Alignment::UpperLeft;
  Face face = Face::Body;
  float outlineWidth = 0.0f;  // reference pixels around every glyph; 0: none
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.85f};
  ENGINE_REFLECT(("color", color), ("raycastTarget", raycastTarget), ("text", text), ("fontSize", fontSize),
                 ("alignment", alignment), ("face", face), ("outlineWidth", outlineWidth),
                 ("outlineColor", outlineColor))
};

}  // namespace engine
