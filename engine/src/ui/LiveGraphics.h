#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Every graphic that has woken, in no particular order; destroyed ones read as empty
// until the next graphic wakes. The press hit-test looks only at these.
std::vector<Ref<Graphic>>& LiveGraphics();

}  // namespace engine
