/*
 * Keeps a text showing the saved coin total. It is refreshed when coins are added and also once a
 * second, by a coroutine begun in Start.
 */
#include "frontend/CoinsShow.h"

#include <engine/ComponentRegistry.h>

#include "core/RunState.h"
#include "core/SavedProgress.h"
#include "languages/LanguageFormat.h"
#include "services/ads/BridgeManager_Quillon.h"

ENGINE_REGISTER_COMPONENT(CoinsShow);
RAILRUN_RUN_STATE(Scene, CoinsShow::Instance);

void CoinsShow::Awake() {
  Instance = this;
  // Holds a Ref and checks it on each call, not a bare this; OnDestroy needs listening_ to remove
  // the listener.
  listening_ = BridgeManager_Quillon::CoinsAddedEvent.Add([self = engine::Ref<CoinsShow>(this)](int) {
    if (CoinsShow* show = self.get()) show->UpdateCoins();
  });
}

void CoinsShow::Start() { StartCoroutine(RefreshEverySecond()); }

void CoinsShow::OnDestroy() {
  BridgeManager_Quillon::CoinsAddedEvent.Remove(listening_);
  if (Instance.get() == this) Instance = nullptr;
}

engine::Coroutine CoinsShow::RefreshEverySecond() {
  for (;;) {
    co_await engine::WaitForSecondsRealtime(1.0);
    UpdateCoins();
  }
}

void CoinsShow::UpdateCoins() {
  if (engine::Text* text = tAvaliableCoinCount.get()) text->text = LanguageFormat::Grouped(SavedProgress::Coins());
}
