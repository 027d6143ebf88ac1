/*
 * Passes the horn button's press and release to a TrainCab made on the spot around the live run;
 * with no run, isHornClick still changes but no horn is worked.
 */
#include "level/input/HornCheckScript.h"

#include <engine/ComponentRegistry.h>

#include "level/run/GamePlayManager.h"
#include "level/input/TrainCab.h"

ENGINE_REGISTER_COMPONENT(HornCheckScript);

namespace {
void HoldHorn(bool held) {
  if (GamePlayManager* run = GamePlayManager::Instance.get()) TrainCab(*run).HoldHorn(held);
}
}  // namespace

void HornCheckScript::OnPointerDown(const engine::PointerEventData&) {
  isHornClick = true;
  HoldHorn(true);
}

void HornCheckScript::OnPointerUp(const engine::PointerEventData&) {
  isHornClick = false;
  HoldHorn(false);
}
