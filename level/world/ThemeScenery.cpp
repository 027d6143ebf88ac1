#include "level/world/ThemeScenery.h"

#include <engine/ComponentRegistry.h>

#include <algorithm>
#include <iterator>

ENGINE_REGISTER_COMPONENT(ThemeScenery);

bool ThemeScenery::KnownStyle() const {
  return std::find(std::begin(kStyles), std::end(kStyles), style) != std::end(kStyles);
}
