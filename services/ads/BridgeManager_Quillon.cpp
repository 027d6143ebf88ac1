/*
 * Pays coins into the saved balance and asks for the next rewarded video once one has ended.
 * AddCoins saves first, then counts and announces the payment, and raises CoinsAddedEvent last, so
 * listeners hear of a balance that is already stored.
 */
#include "services/ads/BridgeManager_Quillon.h"

#include <engine/ComponentRegistry.h>
#include <engine/Time.h>

#include "core/RunState.h"
#include "core/SavedProgress.h"
#include "languages/FilledText.h"
#include "languages/LanguageFormat.h"
#include "services/FacadeRequests.h"
#include "services/ads/AdCounters.h"
#include "services/ads/AdvertPlacement.h"

ENGINE_REGISTER_COMPONENT(BridgeManager_Quillon);
RAILRUN_RUN_STATE(Process, BridgeManager_Quillon::Instance, AdCounters::shown, AdCounters::rewardsPaid);

namespace {
// The event's listeners belong to the scenes; a fresh run starts without them.
const RunState::Tracked kListeners{RunState::Lifetime::Process, BridgeManager_Quillon::CoinsAddedEvent};

// Without the language table, the words the services have always said.
std::string CoinsAddedText(int coins) {
  // An empty text selects the fallback: 1500 coins then read "1500 Coins added successfully",
  // without the grouping that the table's text is given.
  const std::string text = FilledText::Of("coinsAdded", {LanguageFormat::Grouped(coins)});
  return text.empty() ? std::to_string(coins) + " Coins added successfully" : text;
}
}  // namespace

void BridgeManager_Quillon::Awake() { Instance = this; }

void BridgeManager_Quillon::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

int BridgeManager_Quillon::AddCoins(int addCoins, bool showToast) {
  const int balance = SavedProgress::AddCoins(addCoins);
  // Zero or a negative amount counts as no reward and shows no toast, but the event below is still
  // raised.
  if (addCoins > 0) {
    ++AdCounters::rewardsPaid;
    if (showToast)
      if (FacadeRequests* requests = FacadeRequests::Instance.get())
        requests->ShowToast(CoinsAddedText(addCoins));
  }
  CoinsAddedEvent.Invoke(balance);
  return balance;
}

void BridgeManager_Quillon::MainThreadOnRewardedFinished() {
  // Only a full stop is lifted: a scale of 0.5 stays as it is.
  if (engine::Time::timeScale() == 0.0f) engine::Time::setTimeScale(1.0f);
  if (AdvertPlacement* placement = AdvertPlacement::Instance.get()) placement->RequestRewardedVideoAd();
}

void BridgeManager_Quillon::OnRewardVideoMiddleClosed() {
  if (AdvertPlacement* placement = AdvertPlacement::Instance.get()) placement->RequestRewardedVideoAd();
}
