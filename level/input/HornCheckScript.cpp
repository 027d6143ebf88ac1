#include "level/input/HornCheckScript.h"

#include <engine/ComponentRegistry.h>

#include "sound/SoundController.h"
#include "level/run/GamePlayManager.h"

ENGINE_REGISTER_COMPONENT(HornCheckScript);

void HornCheckScript::Update() {
  if (isHornClick)
    if (GamePlayManager* gm = GamePlayManager::Instance.get()) gm->OnHornClick();
}

void HornCheckScript::OnPointerDown(const engine::PointerEventData&) {
  isHornClick = true;
  if (auto* sound = SoundController::Instance.get()) sound->StartHorn();
}

void HornCheckScript::OnPointerUp(const engine::PointerEventData&) {
  isHornClick = false;
  if (auto* sound = SoundController::Instance.get()) sound->StopHorn();
}
