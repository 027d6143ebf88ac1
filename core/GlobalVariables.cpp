/*
 * Registers the changeable game state with RunState and answers price and level-gate questions
 * from the constants in the header. The lookups check their argument before indexing, so an
 * out-of-range number gives 0 instead of reading past a table.
 */
#include "core/GlobalVariables.h"

#include "core/RunState.h"

// Process lifetime means that RunState::ResetScene leaves these alone and only RunState::Reset
// restores them. A new changeable static in the class has to be added to this list to be restored.
RAILRUN_RUN_STATE(Process, GlobalVariables::mGameState, GlobalVariables::mCurrentScene, GlobalVariables::mCameraMode,
                  GlobalVariables::mMenuState, GlobalVariables::mInsTrigger, GlobalVariables::mInsState,
                  GlobalVariables::mInsSubState, GlobalVariables::sSceneToBeLoaded, GlobalVariables::iNextLevelToUnlock,
                  GlobalVariables::iCurrentLevel, GlobalVariables::i_CurrentTrainSelected);

int GlobalVariables::TrainPrice(int n) {
  constexpr int prices[] = {iTrain1Cost, iTrain2Cost, iTrain3Cost, iTrain4Cost, iTrain5Cost,
                            iTrain6Cost, iTrain7Cost, iTrain8Cost, iTrain9Cost, iTrain10Cost};
  // Train 3 reads prices[2], 10000. Train 1 also costs 0, so a result of 0 does not prove the
  // number invalid.
  return n >= 1 && n <= 10 ? prices[n - 1] : 0;
}

// Both bounds matter, because 1 and 51 also pass the remainder test.
bool GlobalVariables::IsGatedLevel(int level) { return level >= 6 && level <= 46 && (level - 1) % 5 == 0; }

int GlobalVariables::RequiredStarsForLevel(int level) {
  constexpr int stars[] = {iRequiredStarsForLevel6,  iRequiredStarsForLevel11, iRequiredStarsForLevel16,
                           iRequiredStarsForLevel21, iRequiredStarsForLevel26, iRequiredStarsForLevel31,
                           iRequiredStarsForLevel36, iRequiredStarsForLevel41, iRequiredStarsForLevel46};
  // Level 16 gives index (16 - 6) / 5 = 2, and level 46 gives 8, the last entry.
  return IsGatedLevel(level) ? stars[(level - 6) / 5] : 0;
}

int GlobalVariables::RequiredCoinsForLevel(int level) {
  constexpr int coins[] = {iRequiredCoinsForLevel6,  iRequiredCoinsForLevel11, iRequiredCoinsForLevel16,
                           iRequiredCoinsForLevel21, iRequiredCoinsForLevel26, iRequiredCoinsForLevel31,
                           iRequiredCoinsForLevel36, iRequiredCoinsForLevel41, iRequiredCoinsForLevel46};
  return IsGatedLevel(level) ? coins[(level - 6) / 5] : 0;
}
