/*
 * Turns a gate's booms to zero rotation over one second, at an even pace.
 */
#include "track/OnTriggerFunctionalities.h"

#include <engine/ComponentRegistry.h>
#include <engine/tween/Tween.h>

ENGINE_REGISTER_COMPONENT(OnTriggerFunctionalities);

void OnTriggerFunctionalities::OnHornTriggerEnter() {
  engine::TweenOptions options;
  options.time = 1.0f;
  options.ease = engine::Ease::Linear;
  options.axes = engine::Axes::X;
  // Fewer than two booms, or an unset one, is simply skipped.
  for (size_t i = 0; i < 2 && i < _GateBooms.size(); ++i)
    if (_GateBooms[i]) engine::Tween::RotateTo(*_GateBooms[i], {0.0f, 0.0f, 0.0f}, options);
}
