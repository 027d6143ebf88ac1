#pragma once
#include <engine/Object.h>

#include <string>

// The game's adapter to the advert placements, reached through ExternalInterfaceHandler: the
// menu asks for a rewarded video, a level start for an interstitial, a level's end shows one;
// each call keeps the level it was made for. Also the shares, the games-service screens and
// the score report.
class AdManger_Int : public engine::Component {
  ENGINE_COMPONENT(AdManger_Int)
 public:
  static inline engine::Ref<AdManger_Int> myScript;
  // The leaderboard scores are reported to (a games-service id).
  std::string LeaderboardId = "CgkI4tTrhJgMEAIQAQ";
  ENGINE_REFLECT(("LeaderboardId", LeaderboardId))

  int LevelCount = 0;

  void Awake() override;
  void OnDestroy() override;

  void Menu_Ad_INT(int level);
  void InGame_Ad_INT(int level);
  void LC_Ad_INT(int level);
  void LF_Ad_INT(int level);
  void Share_INT();
  void ShareUnlocktrains_INT();
  void Show_Lb();
  void Show_Ach();
  void Show_MoreGames();
  void LB_ScorePush(long long score);
  void GP_SignIn() {}
  void Rate_INT() {}
  void Check_Achievements() {}
};
