#pragma once
#include <string_view>

// The player's choice of how finely the 3D view is drawn, kept in the settings store. Until
// one is made, the renderer's own choice stands (the whole window on a graphics card, fewer
// pixels on a software rasteriser).
class GraphicsQuality {
 public:
  enum class Step { Low, Medium, High };
  static constexpr std::string_view kKey = "GraphicsQuality";

  // Hands the saved step to the renderer; call once the settings store is open.
  static void Apply();
  // The step the 3D view is drawn at now.
  static Step Current();
  // The next step (from High round to Low), saved and applied.
  static Step Next();
  // The language table's key of a step's name.
  static std::string_view TextKey(Step step);
  static float ScaleOf(Step step);
};
