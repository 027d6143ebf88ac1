/*
 * Drives the reward panel of the level-complete popup. LevelPopupShow sets up the buttons and
 * clears the paid flag for the new result, RewardSuccess pays the run's coins once more, and a
 * coroutine started in Start keeps the coin count current.
 */
#include "level/hud/Levelcomplete_Action.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>

#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "core/SavedProgress.h"
#include "languages/LanguageFormat.h"
#include "level/run/GamePlayManager.h"
#include "services/ads/BridgeManager_Quillon.h"

ENGINE_REGISTER_COMPONENT(Levelcomplete_Action);
RAILRUN_RUN_STATE(Scene, Levelcomplete_Action::Instance);

void Levelcomplete_Action::Awake() { Instance = this; }

void Levelcomplete_Action::Start() {
  if (engine::Object* reward = Reward_Btn.get()) reward->SetActive(true);
  StartCoroutine(RefreshEverySecond());
}

void Levelcomplete_Action::OnDestroy() {
  // Cleared only if it still points here, so a newer popup that has set itself in Awake is not
  // lost.
  if (Instance.get() == this) Instance = nullptr;
}

engine::Coroutine Levelcomplete_Action::RefreshEverySecond() {
  // Real time: the popup stops the game's time.
  for (;;) {
    // The wait comes first, so the first refresh is a second after Start; LevelPopupShow updates
    // the count at once.
    co_await engine::WaitForSecondsRealtime(1.0);
    UpdateCoins();
  }
}

void Levelcomplete_Action::UpdateCoins() {
  if (engine::Text* text = tAvaliableCoinCount.get()) text->text = LanguageFormat::Grouped(SavedProgress::Coins());
}

void Levelcomplete_Action::LevelPopupShow() {
  const GamePlayManager* run = GamePlayManager::Instance.get();
  rewardPaid_ = false;
  if (engine::Object* reward = Reward_Btn.get()) reward->SetActive(run && run->coinsColledted != 0);
  // Level 19 still offers the next level, level 20 does not.
  if (engine::Object* next = Next_Btn.get()) next->SetActive(GlobalVariables::iCurrentLevel < kLastLevelWithNext);
  UpdateCoins();
}

void Levelcomplete_Action::RewardSuccess() {
  if (rewardPaid_) return;  // one double reward per completed level
  // Set before paying, so a repeated call returns above until LevelPopupShow clears it.
  rewardPaid_ = true;
  const GamePlayManager* run = GamePlayManager::Instance.get();
  RewardValue = run ? run->coinsColledted : 0;
  engine::Log::Info("Double reward " + std::to_string(RewardValue) + ", coins before " +
                    std::to_string(SavedProgress::Coins()));
  if (engine::Object* reward = Reward_Btn.get()) reward->SetActive(false);
  if (BridgeManager_Quillon* bridge = BridgeManager_Quillon::Instance.get()) bridge->AddCoins(RewardValue, false);
  engine::Log::Info("Coins after " + std::to_string(SavedProgress::Coins()));
  UpdateCoins();
}
