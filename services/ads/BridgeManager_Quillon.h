#pragma once
#include <engine/Event.h>
#include <engine/Object.h>

// The coin side of the rewarded videos: pays coins into the saved balance, tells whoever
// listens, and asks for the next video once one has ended. Also the exit-page hook, which
// shows nothing in this game.
class BridgeManager_Quillon : public engine::Component {
  ENGINE_COMPONENT(BridgeManager_Quillon)
 public:
  static inline engine::Ref<BridgeManager_Quillon> Instance;
  // Raised with the new balance after coins are added.
  static inline engine::Event<int> CoinsAddedEvent;

  void Awake() override;
  void OnDestroy() override;

  // Adds to the saved balance at once (saturating); with showToast and coins added, toasts
  // "<n> Coins added successfully". Returns the new balance.
  int AddCoins(int addCoins, bool showToast);
  void ShowExitPage() {}
  // A rewarded video paid: the game runs again and the next video is asked for.
  void MainThreadOnRewardedFinished();
  // A rewarded video closed before its end: the next video is asked for.
  void OnRewardVideoMiddleClosed();
};
