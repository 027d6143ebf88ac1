#pragma once
#include "core/ButtonScaleAnim.h"

// The same breathing effect, on advert buttons.
class ButtonAnimationForAds : public ButtonScaleAnim {
  ENGINE_COMPONENT(ButtonAnimationForAds)
};
