#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Resource.h"

namespace engine {

namespace render {
class GpuCache;
}

// An image: RGBA, 8 bits per channel, rows from the top. The renderer uploads it on first use.
class Texture : public Resource {
 public:
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4
  // Bumped when pixels change so the renderer uploads them again.
  uint64_t version = 0;

 private:
  friend class render::GpuCache;
  std::shared_ptr<void> gpu_;  // the renderer's copy
};

}  // namespace engine
