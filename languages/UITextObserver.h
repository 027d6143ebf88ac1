#pragma once
#include <engine/ui/Text.h>

#include "languages/TextTargetObserver.h"

// A UI label in the chosen language.
class UITextObserver : public TextTargetObserver<engine::Text> {
  ENGINE_COMPONENT(UITextObserver)
};
