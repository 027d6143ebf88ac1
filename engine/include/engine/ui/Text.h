#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A UI label.
class Text : public Graphic {
  ENGINE_COMPONENT(Text)
 public:
  enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                         LowerLeft, LowerCenter, LowerRight };
  std::string text;
  int fontSize = 14;  // reference pixels
  Alignment alignment = Alignment::UpperLeft;
  ENGINE_REFLECT(("color", color), ("raycastTarget", raycastTarget), ("text", text), ("fontSize", fontSize),
                 ("alignment", alignment))
};

}  // namespace engine
