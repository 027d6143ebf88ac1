/*
 * Each Update has Read work out the state of the armed switch afresh, then colours both arrows and
 * the handle from it. What persists between frames is the blink clock and the resting colours,
 * which Start must take before Update overwrites them.
 */
#include "level/hud/SwitchLeverLights.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/Time.h>
#include <engine/ui/Palette.h>

#include "level/run/GamePlayManager.h"

ENGINE_REGISTER_COMPONENT(SwitchLeverLights);

namespace {
constexpr float kBlinkSeconds = 0.5f;  // as the trackside sign's arrow blinks

engine::Color Named(std::string_view name) { return engine::Palette::Parse(name).value_or(engine::Color(1.0f)); }
}  // namespace

SwitchLeverLights::Shown SwitchLeverLights::Read(const GamePlayManager& run) {
  Shown shown;
  const engine::Object* sw = run.PathChanger_obj.get();
  // Either one missing means no switch to throw: both fields stay None and the lights go to rest.
  if (!sw || run.mDirectionToChange == eDIRECTION_TO_CHANGE::None) return shown;
  shown.needed = run.AsTheDriverSees(run.mDirectionToChange);
  // The level run puts the switch's first child away as it throws the switch.
  const bool thrown = sw->transform().childCount() > 0 && !sw->transform().GetChild(0)->gameObject().activeSelf();
  // Copies the way already converted to the driver's side, so both fields name the same arrow.
  if (thrown) shown.set = shown.needed;
  return shown;
}

void SwitchLeverLights::Start() {
  // The left arrow's colour is the resting colour for both arrows.
  if (leftArrow) restArrow_ = leftArrow->color;
  if (handle) restHandle_ = handle->color;
}

void SwitchLeverLights::Update() {
  const GamePlayManager* run = GamePlayManager::Instance.get();
  const Shown shown = run ? Read(*run) : Shown{};
  blink_ += engine::Time::unscaledDeltaTime();
  // One cycle lasts 1 s: green below 0.5, the "Text" colour from there to the reset.
  if (blink_ >= 2.0f * kBlinkSeconds) blink_ = 0.0f;
  const engine::Color green = Named("Green");
  const engine::Color wanted = blink_ < kBlinkSeconds ? green : Named("Text");
  for (auto [image, way] : {std::pair{leftArrow.get(), eDIRECTION_TO_CHANGE::Left},
                            std::pair{rightArrow.get(), eDIRECTION_TO_CHANGE::Right}}) {
    if (!image) continue;
    // Tested before needed, since both match once the switch is thrown and the steady green must
    // win over the blink.
    if (shown.set == way)
      image->color = green;
    else if (shown.needed == way)
      image->color = wanted;
    else
      image->color = restArrow_;
  }
  if (handle) handle->color = shown.set != eDIRECTION_TO_CHANGE::None ? green : restHandle_;
}
