#pragma once
#include <algorithm>
#include <cstdint>

namespace engine::render {

// A colour channel as the byte a vertex carries.
inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace engine::render
