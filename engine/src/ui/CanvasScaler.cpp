/*
 * Computes how many screen pixels one UI unit takes, from the screen size against the reference
 * size.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace engine {

float CanvasScaler::ScaleFactor(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
  // The smaller ratio wins, so the reference area fits whole: twice the width at the same height
  // still gives 1.
  return std::min(static_cast<float>(screenWidth) / kReferenceWidth,
                  static_cast<float>(screenHeight) / kReferenceHeight);
}

float CanvasScaler::ScaleFactor() { return ScaleFactor(Screen::width(), Screen::height()); }

}  // namespace engine
