#pragma once
#include <engine/ui/Image.h>

#include "languages/SpriteTargetObserver.h"

// A UI picture with one sprite per language column.
class ImageObserver : public SpriteTargetObserver<engine::Image> {
  ENGINE_COMPONENT(ImageObserver)
};
