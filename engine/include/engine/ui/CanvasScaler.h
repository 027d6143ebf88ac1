#pragma once

namespace engine {

// UI is authored for a reference screen of 1280x720 pixels and scaled to the real one.
class CanvasScaler {
 public:
  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;
  // Screen pixels per reference pixel for a screen of this size: the largest scale at which
  // the whole reference screen still fits, so the UI's space is at least 1280x720 reference
  // pixels on every shape (wider on 21:9, taller on 4:3 and 1:1) and elements anchored to
  // corners and edges never run into each other.
  static float ScaleFactor(int screenWidth, int screenHeight);
  // For the current Screen size.
  static float ScaleFactor();
};

}  // namespace engine
