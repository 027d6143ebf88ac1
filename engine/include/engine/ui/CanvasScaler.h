#pragma once

namespace engine {

// UI is authored for a reference screen of 1280x720 pixels and scaled to the real one.
class CanvasScaler {
 public:
  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;
  // Screen pixels per reference pixel for a screen of this size: the geometric mean of the
  // width and height ratios, so wide and tall screens both keep the layout on screen.
  static float ScaleFactor(int screenWidth, int screenHeight);
  // For the current Screen size.
  static float ScaleFactor();
};

}  // namespace engine
