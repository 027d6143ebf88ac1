/*
 * Read turns a file of the data folder into a new sprite, and Show assigns it to an image only
 * once the picture has been read.
 */
#include "services/promotion/PromotionPicture.h"

#include <engine/Application.h>
#include <engine/render/Sprite.h>
#include <engine/ui/Image.h>

#include <filesystem>

std::shared_ptr<engine::Sprite> PromotionPicture::Read(const std::string& name) {
  const std::string file = engine::Application::persistentDataPath() + name;
  // With the error code passed, an absent file gives false, not an exception, and ReadFile is not
  // asked.
  std::error_code missing;
  if (!std::filesystem::is_regular_file(file, missing)) return nullptr;
  std::shared_ptr<engine::Texture> texture = engine::Texture::ReadFile(file);  // logs what it cannot read
  if (!texture) return nullptr;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = std::move(texture);
  return sprite;
}

bool PromotionPicture::Show(engine::Image* image, const std::string& name) {
  if (!image) return false;
  std::shared_ptr<engine::Sprite> sprite = Read(name);
  if (!sprite) return false;
  image->sprite = std::move(sprite);
  return true;
}
