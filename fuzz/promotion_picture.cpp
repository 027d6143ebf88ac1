// Seeds: fuzz/seeds/promotion_picture
// A downloaded promotion picture (the launch advert, the cross-promotion icons), read the way a
// download is checked before it is kept.
#include <engine/render/Texture.h>
#include <unistd.h>

#include <cstdio>

#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static const std::string file = "/tmp/railrun-fuzz-picture-" + std::to_string(getpid());
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return 0;
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  if (const auto picture = engine::Texture::ReadFile(file))
    fuzz::Require(picture->pixels.size() == static_cast<size_t>(picture->width) * picture->height * 4);
  std::remove(file.c_str());
  return 0;
}
