#pragma once
#include <memory>
#include <string>
#include <vector>

#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/render/Sprite.h>

#include "languages/Observer.h"

// An observer that shows the sprite of the current language index on a Target
// (anything with a sprite field); its key is not used.
template <class Target>
class SpriteTargetObserver : public Observer {
 public:
  engine::Ref<Target> targetImg;
  std::vector<std::shared_ptr<engine::Sprite>> sourceSprites;
  ENGINE_REFLECT(("key", key), ("targetImg", targetImg), ("sourceSprites", sourceSprites))

  void OnLanguageChanged(const std::string& /*value*/) override {
    if (!targetImg) return;
    if (auto sprite = SpriteForCurrentLanguage(sourceSprites)) targetImg->sprite = std::move(sprite);
  }
};
