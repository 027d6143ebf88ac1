#pragma once
#include <engine/render/TextMesh.h>

#include "languages/TextTargetObserver.h"

// A 3D text mesh in the chosen language.
class TextObserver : public TextTargetObserver<engine::TextMesh> {
  ENGINE_COMPONENT(TextObserver)
};
