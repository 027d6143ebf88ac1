/*
 * Maps a quality step to a render scale and back. The saved integer is both the value of Step and
 * the index into kScales, so the order of Step, kScales and the keys in TextKey must agree.
 * Current reads the renderer's live scale rather than the saved value, and Next steps on from
 * there, saves and applies.
 */
#include "frontend/GraphicsQuality.h"

#include <engine/Log.h>
#include <engine/SettingsStore.h>
#include <engine/render/RenderQuality.h>

#include <array>
#include <string>

namespace {
constexpr int kNotChosen = -1;
constexpr std::array<float, 3> kScales = {engine::RenderQuality::kLowestScale, 0.75f, 1.0f};
}  // namespace

float GraphicsQuality::ScaleOf(Step step) { return kScales[static_cast<size_t>(step)]; }

void GraphicsQuality::Apply() {
  const int saved = engine::Settings::GetInt(kKey, kNotChosen);
  if (saved == kNotChosen) {
    // A scale of zero leaves the choice to the renderer.
    engine::RenderQuality::SetScale(0.0f);
    return;
  }
  if (saved < 0 || saved >= static_cast<int>(kScales.size())) {
    engine::Log::Warning("Graphics quality " + std::to_string(saved) + " is not a step; the renderer chooses");
    engine::RenderQuality::SetScale(0.0f);
    return;
  }
  engine::RenderQuality::SetScale(kScales[static_cast<size_t>(saved)]);
}

GraphicsQuality::Step GraphicsQuality::Current() {
  const float scale = engine::RenderQuality::scale();
  // A scale of 0.8 lies below 1.0 but reaches 0.75, so it counts as Medium, and Next then saves 2
  // and sets 1.0.
  if (scale >= ScaleOf(Step::High)) return Step::High;
  return scale >= ScaleOf(Step::Medium) ? Step::Medium : Step::Low;
}

GraphicsQuality::Step GraphicsQuality::Next() {
  const auto next = static_cast<Step>((static_cast<int>(Current()) + 1) % static_cast<int>(kScales.size()));
  engine::Settings::SetInt(kKey, static_cast<int>(next));
  engine::RenderQuality::SetScale(ScaleOf(next));
  return next;
}

std::string_view GraphicsQuality::TextKey(Step step) {
  static constexpr std::array<std::string_view, 3> kKeys = {"qualityLow", "qualityMedium", "qualityHigh"};
  return kKeys[static_cast<size_t>(step)];
}
