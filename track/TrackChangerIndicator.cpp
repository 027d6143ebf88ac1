/*
 * Colours a switch's three arrows and blinks the one for the expected route. Start paints them red
 * and, when the trigger on the same object is in state DirectionChangeEnable, shifts the arrow
 * picked by mDirection and turns it green. Update then alternates that material's colour on a
 * timer; while _MaterialForEnabled is null it changes no colour.
 */
#include "track/TrackChangerIndicator.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/Time.h>
#include <engine/render/MeshRenderer.h>

ENGINE_REGISTER_COMPONENT(TrackChangerIndicator);

namespace {
constexpr size_t kArrows = 3;

engine::MeshRenderer* ArrowRenderer(const std::vector<engine::Ref<engine::Transform>>& arrows, size_t i) {
  return i < arrows.size() && arrows[i] ? arrows[i]->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}
}  // namespace

void TrackChangerIndicator::Start() {
  _script = GetComponent<TriggerPropertiesForTrain>();
  if (_PathIndicator.size() < kArrows || _RedMaterial.size() < kArrows || _GreenMaterial.size() < kArrows) {
    engine::Log::Error("Switch indicator " + gameObject().name() + " needs three arrows and three materials of each colour");
    return;
  }
  for (size_t i = 0; i < kArrows; ++i)
    if (auto* renderer = ArrowRenderer(_PathIndicator, i)) renderer->sharedMaterial = _RedMaterial[i];

  if (!_script || _script->mTriggerState != eTRIGGER_STATE::DirectionChangeEnable) return;
  // The arrow of the route itself, even where the control is pushed the other way.
  const auto k = static_cast<size_t>(_script->mDirection);
  // A negative direction becomes a huge size_t in the cast, so this one comparison refuses it too.
  if (k >= kArrows || !_PathIndicator[k]) return;
  engine::Transform& arrow = *_PathIndicator[k];
  engine::Vector3 position = arrow.localPosition();
  position.x = -0.2f;
  arrow.setLocalPosition(position);
  if (auto* renderer = ArrowRenderer(_PathIndicator, k)) {
    renderer->sharedMaterial = _GreenMaterial[k];
    renderer->material();
    // Read back only after material() has been called, so Update recolours whichever material the
    // renderer holds from then on.
    _MaterialForEnabled = renderer->sharedMaterial;
  }
}

void TrackChangerIndicator::Update() {
  if (!_script) return;
  f_timer += engine::Time::deltaTime();
  if (f_timer < f_Targettimer) return;
  // Flips 0 to 1 and 1 to 0, so the first change shows _color2.
  colorTag = colorTag + 1 > 1 ? 0 : colorTag + 1;
  if (_MaterialForEnabled) _MaterialForEnabled->color = colorTag == 1 ? _color2 : _color1;
  f_timer = 0.0f;
}
