/*
 * Resets the static drive state, which outlives a scene, and leaves active only the listed level
 * whose name fits the current number.
 */
#include "level/LevelEnabler.h"

#include <engine/ComponentRegistry.h>

#include "core/GlobalVariables.h"
#include "level/GamePlayManager.h"

ENGINE_REGISTER_COMPONENT(LevelEnabler);

void LevelEnabler::Awake() {
  mee = this;
  ReverseDone = false;
  SharedDone = false;
  TrainDirection = 1;
  // Number 1 gives "Level1"; a level root must carry exactly this name, or it stays off.
  LevelName = "Level" + std::to_string(GlobalVariables::iCurrentLevel);
  for (auto& level : levels_all) {
    if (!level) continue;
    level->SetActive(false);
    if (level->name() == LevelName) level->SetActive(true);
  }
}

void LevelEnabler::Start() { GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay; }

void LevelEnabler::AccelClick() {
  if (GamePlayManager* gm = GamePlayManager::Instance.get()) gm->OnAccelSliderClick();
}
