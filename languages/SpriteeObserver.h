#pragma once
#include <engine/render/SpriteRenderer.h>

#include "languages/SpriteTargetObserver.h"

// A world sprite with one sprite per language column.
class SpriteeObserver : public SpriteTargetObserver<engine::SpriteRenderer> {
  ENGINE_COMPONENT(SpriteeObserver)
};
