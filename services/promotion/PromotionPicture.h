#pragma once
#include <memory>
#include <string>

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// A downloaded promotion picture of the data folder ("/AD0.jpg", "/AD0_I.png"...) as a sprite
// covering it whole. A missing file or one that is no picture gives nothing (logged).
class PromotionPicture {
 public:
  static std::shared_ptr<engine::Sprite> Read(const std::string& name);
  // Puts the picture into image; false (and image left alone) when there is none.
  static bool Show(engine::Image* image, const std::string& name);
};
