#pragma once
#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace engine {

// The game's named colours, read from <content>/ui/Palette.json ({"Gold": "#FFC83D", ...}).
// Scene documents may give any colour field as a palette name, as "#RRGGBB" or "#RRGGBBAA",
// and either with "@alpha" after it ("Ink@0.6", "#000000@0.5").
class Palette {
 public:
  // The colour a text names, or nothing (a name not in the palette, a malformed value).
  static std::optional<Color> Parse(std::string_view text);
};

}  // namespace engine
