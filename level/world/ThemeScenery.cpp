/*
 * Checks the style's text against kStyles and turns it into the enum.
 */
#include "level/world/ThemeScenery.h"

#include <engine/ComponentRegistry.h>

#include <algorithm>
#include <iterator>

ENGINE_REGISTER_COMPONENT(ThemeScenery);

bool ThemeScenery::KnownStyle() const {
  return std::find(std::begin(kStyles), std::end(kStyles), style) != std::end(kStyles);
}

// The position in kStyles becomes the enum's value: "city" is at 3, giving Style::City.
ThemeScenery::Style ThemeScenery::StyleKind() const {
  const auto found = std::find(std::begin(kStyles), std::end(kStyles), style);
  return found == std::end(kStyles) ? Style::Desert : static_cast<Style>(found - std::begin(kStyles));
}
