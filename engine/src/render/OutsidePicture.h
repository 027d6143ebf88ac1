#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine::render {

// A PNG or JPEG picture from outside the content (a download) decoded into a texture. The decoder
// reads the header first and reports the size it is about to produce; only a picture of at most
// kLargestSide pixels a side is decoded, and the decoder's own working memory is capped too.
// Nothing (and one log line naming the picture `name`) for anything else.
class OutsidePicture {
 public:
  static constexpr int kLargestSide = 4096;
  static std::shared_ptr<Texture> Decode(const std::string& bytes, const std::string& name);
};

}  // namespace engine::render
