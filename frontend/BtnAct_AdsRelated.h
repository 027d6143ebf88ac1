#pragma once
#include <engine/Object.h>

// The advert buttons of the screens: free coins for a watched rewarded video, the level's
// coins doubled, shares (sharing unlocks train 2), more games, achievements, the leaderboard
// and the store page. Bound to buttons by name (EventTrigger, CallMethod).
class BtnAct_AdsRelated : public engine::Component {
  ENGINE_COMPONENT(BtnAct_AdsRelated)
 public:
  static inline engine::Ref<BtnAct_AdsRelated> myScript;
  static constexpr int kFreeCoins = 500;
  // The maker's page on the social network.
  std::string LikePage = "https://www.facebook.com/quillongames";
  ENGINE_REFLECT(("LikePage", LikePage))

  void Awake() override;
  void OnDestroy() override;
  bool CallMethod(std::string_view method) override;

  void Call_FreeCashVideo();
  void Call_DoubleReward();
  void Call_RewardVideo(int count);
  void Call_Share() { ShareToUnlockTrain(); }
  void Call_FbShare();
  void Call_MoreGames();
  void Call_AchShow();
  void Call_LbShow();
  void Call_Rate();
  void Call_Like();
  void Call_Authenticate() {}
  void Call_Watsapp();
  void Call_Feedback();
  void Call_FBWithOutId();

  // Sharing unlocks this train (the share-to-unlock train of the showroom).
  static constexpr int kShareTrain = 2;
  // Shares and unlocks kShareTrain, through the showroom when it is open so that it shows it.
  static void ShareToUnlockTrain();
};
