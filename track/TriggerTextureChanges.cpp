/*
 * At start, gives a speed board the material that matches its limit volume, using the limit's
 * place in kBoardLimits as the index into the pictures.
 */
#include "track/TriggerTextureChanges.h"

#include <algorithm>
#include <iterator>
#include <string>

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/render/MeshRenderer.h>

ENGINE_REGISTER_COMPONENT(TriggerTextureChanges);

void TriggerTextureChanges::Start() {
  if (!_scr) _scr = GetComponent<TriggerPropertiesForTrain>();
  if (!_scr || _scr->mTriggerState != eTRIGGER_STATE::SpeedLimiter) return;

  const auto* found = std::find(std::begin(kBoardLimits), std::end(kBoardLimits), _scr->SpeedLimit);
  if (found != std::end(kBoardLimits)) {
    const auto index = static_cast<size_t>(found - std::begin(kBoardLimits));
    // A limit of 60 sits at index 3, so it needs at least four pictures.
    if (index < _textueres.size())
      _tex = _textueres[index];
    else
      engine::Log::Error("Speed board " + gameObject().name() + " has no picture for limit " +
                         std::to_string(_scr->SpeedLimit));
  }
  // With a limit outside the table or no picture for it, the _tex already set is shown.
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->sharedMaterial = _tex;
}
