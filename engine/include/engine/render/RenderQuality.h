#pragma once

namespace engine {

// How many pixels the 3D view is drawn with: a fraction of the window's in each direction,
// scaled up to fill it. The UI is drawn at the window's own size whatever the scale.
class RenderQuality {
 public:
  static constexpr float kLowestScale = 0.5f;
  // What a software rasteriser draws at unless told otherwise: it fills every pixel on the
  // CPU, and drawing the view into the window costs it nearly a layer of its own, which a
  // three-quarter view does not win back on two of its threads; half the size does.
  static constexpr float kSoftwareScale = 0.5f;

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
