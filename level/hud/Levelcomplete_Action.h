#pragma once
#include <engine/Object.h>
#include <engine/ui/Text.h>

// The level-complete popup's reward panel: its coin read-out, refreshed every second, and the
// double-reward button, offered when the level paid coins and paid once per completed level.
class Levelcomplete_Action : public engine::Component {
  ENGINE_COMPONENT(Levelcomplete_Action)
 public:
  static inline engine::Ref<Levelcomplete_Action> Instance;
  // From this level on the popup has no next level to offer.
  static constexpr int kLastLevelWithNext = 20;

  engine::Ref<engine::Text> tAvaliableCoinCount;
  engine::Ref<engine::Object> Reward_Btn, Next_Btn;
  ENGINE_REFLECT(("tAvaliableCoinCount", tAvaliableCoinCount), ("Reward_Btn", Reward_Btn), ("Next_Btn", Next_Btn))

  int RewardValue = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The level-complete popup opens.
  void LevelPopupShow();
  // A watched double-reward video: the level's coins once more.
  void RewardSuccess();
  void UpdateCoins();

 private:
  engine::Coroutine RefreshEverySecond();
  bool rewardPaid_ = false;
};
