#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Resource.h"

namespace engine {

namespace render {
class GpuCache;
}

// An image: RGBA, 8 bits per channel, rows from the top. The renderer uploads it on first use.
class Texture : public Resource {
 public:
  // A picture file anywhere (PNG, JPEG...), e.g. one downloaded into the data folder; nothing
  // (and one log line) when it cannot be read as a picture. Not cached.
  static std::shared_ptr<Texture> ReadFile(const std::string& path);

  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4; empty for a picture of a `file` (below)
  // The PNG content file the picture is read from whenever the renderer uploads it (a sprite
  // sheet held here too would double its memory); pixels set here instead are uploaded and let
  // go of. Empty: `pixels` is the only copy and is kept.
  std::string file;
  // A mipmap chain for drawing it smaller (power-of-two sizes only). Pictures drawn at about
  // their own size, as the UI's sprite sheet is, go without: a third less memory, and a
  // software renderer samples one level instead of blending two.
  bool mipmaps = true;
  // Bumped when pixels change so the renderer uploads them again.
  uint64_t version = 0;

 private:
  friend class render::GpuCache;
  std::shared_ptr<void> gpu_;  // the renderer's copy
};

}  // namespace engine
