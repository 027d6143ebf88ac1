#pragma once
#include "languages/TextObserver.h"

// A 3D text mesh shown as part of a screen page; it behaves like TextObserver.
class UITextObserver3D : public TextObserver {
  ENGINE_COMPONENT(UITextObserver3D)
};
