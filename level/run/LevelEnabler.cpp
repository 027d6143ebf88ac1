/*
 * Turns on the level object whose name matches the current level number and gives access to the
 * train's direction and reverse flag. The accessors keep no copy but use the live train's
 * controls, so without a train reads fall back to 1 or false and writes are dropped.
 */
#include "level/run/LevelEnabler.h"

#include <engine/ComponentRegistry.h>

#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "level/run/GamePlayManager.h"
#include "train/TrainMovementScript.h"

ENGINE_REGISTER_COMPONENT(LevelEnabler);
RAILRUN_RUN_STATE(Scene, LevelEnabler::mee);
RAILRUN_RUN_STATE(Process, LevelEnabler::SharedDone);

namespace {
TrainControls* Controls() {
  TrainMovementScript* train = TrainMovementScript::Instance.get();
  return train ? &train->controls : nullptr;
}
}  // namespace

int LevelEnabler::TrainDirection() { return Controls() ? Controls()->direction : 1; }
void LevelEnabler::TrainDirection(int direction) {
  if (TrainControls* controls = Controls()) controls->direction = direction;
}
bool LevelEnabler::ReverseDone() { return Controls() && Controls()->reverseDone; }
void LevelEnabler::ReverseDone(bool done) {
  if (TrainControls* controls = Controls()) controls->reverseDone = done;
}

void LevelEnabler::Awake() {
  mee = this;
  // A static outlives the scene, so it is cleared whenever this component wakes.
  SharedDone = false;
  LevelName = "Level" + std::to_string(GlobalVariables::iCurrentLevel);
  for (auto& level : levels_all) {
    if (!level) continue;
    // Switched off before the name is compared, so a level saved as active cannot stay on; number
    // 7 brings back "Level7", and no match leaves all off.
    level->SetActive(false);
    if (level->name() == LevelName) level->SetActive(true);
  }
}

void LevelEnabler::Start() { GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay; }

void LevelEnabler::AccelClick() {
  if (GamePlayManager* gm = GamePlayManager::Instance.get()) gm->OnAccelSliderClick();
}
