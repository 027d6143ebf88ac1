#pragma once

namespace engine {

// How many pixels the 3D view is drawn with: a fraction of the window's in each direction,
// scaled up to fill it. The UI is drawn at the window's own size whatever the scale.
class RenderQuality {
 public:
  static constexpr float kLowestScale = 0.5f;
  // What a software rasteriser draws at unless told otherwise. Measured on two of its
  // threads, the whole view holds 60 frames a second, and a smaller one gains nothing: drawing
  // it into the window costs about as much as the pixels it saves.
  static constexpr float kSoftwareScale = 1.0f;

  // 0, the default: chosen for the renderer (1 on a graphics card, kSoftwareScale on a
  // software rasteriser). Else clamped to [kLowestScale, 1].
  static void SetScale(float scale);
  static float requestedScale();
  // The scale the 3D view is drawn at.
  static float scale();
  // Whether the renderer fills pixels on the CPU (known once a window is open).
  static bool softwareRenderer();
};

}  // namespace engine
