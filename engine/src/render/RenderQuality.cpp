/*
 * Holds the requested scale and whether the renderer is a software one, both shared by the whole
 * process; a request wins, otherwise the renderer decides.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <array>
#include <string>

#include "RenderQualityState.h"

namespace engine {

namespace {
// 0 means that nothing was requested.
float gRequested = 0.0f;
bool gSoftware = false;
}  // namespace

void RenderQuality::SetScale(float scale) {
  // Zero, a negative number or NaN clears the request; 1.5 becomes 1.
  gRequested = scale > 0.0f ? std::clamp(scale, kLowestScale, 1.0f) : 0.0f;
}
float RenderQuality::requestedScale() { return gRequested; }
float RenderQuality::scale() {
  if (gRequested > 0.0f) return gRequested;
  return gSoftware ? kSoftwareScale : 1.0f;
}
bool RenderQuality::softwareRenderer() { return gSoftware; }

void render::NoteRenderer(std::string_view glRenderer) {
  std::string name(glRenderer);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "swiftshader", "software"};
  // Matches anywhere in the lowercased name, so "SwiftShader" inside a longer string is found.
  gSoftware = std::any_of(kSoftware.begin(), kSoftware.end(),
                          [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

}  // namespace engine
