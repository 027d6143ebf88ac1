/*
 * Forwards advert, share, games-service and score calls to PluginManager, which is looked up anew
 * for each call. While there is no PluginManager the calls do nothing, except that the advert
 * calls still store their level.
 */
#include "services/dispatch/AdManger_Int.h"

#include <engine/ComponentRegistry.h>

#include "core/RunState.h"
#include "services/PluginManager.h"

ENGINE_REGISTER_COMPONENT(AdManger_Int);
RAILRUN_RUN_STATE(Process, AdManger_Int::myScript);

namespace {
PluginManager* Facade() { return PluginManager::Instance.get(); }
}  // namespace

// No accessor here makes this component on demand: until one has awoken myScript is null, so
// callers must test it.
void AdManger_Int::Awake() { myScript = this; }

void AdManger_Int::OnDestroy() {
  if (myScript.get() == this) myScript = nullptr;
}

// LevelCount is set before the facade is looked up, so it names the level of the latest advert
// call even when nothing was requested.
void AdManger_Int::Menu_Ad_INT(int level) {
  LevelCount = level;
  if (PluginManager* facade = Facade()) facade->RequestRewardedVideoAd();
}

void AdManger_Int::InGame_Ad_INT(int level) {
  LevelCount = level;
  if (PluginManager* facade = Facade()) facade->RequestInterstitial();
}

void AdManger_Int::LC_Ad_INT(int level) {
  LevelCount = level;
  if (PluginManager* facade = Facade()) facade->ShowLevelCompletedInterstitialAd();
}

void AdManger_Int::LF_Ad_INT(int level) {
  LevelCount = level;
  if (PluginManager* facade = Facade()) facade->ShowLevelFailedInterstitialAd();
}

void AdManger_Int::Share_INT() {
  if (PluginManager* facade = Facade()) facade->NativeShare(NativeShare::COMMON);
}

void AdManger_Int::ShareUnlocktrains_INT() {
  if (PluginManager* facade = Facade()) facade->NativeShare(NativeShare::FACEBOOK);
}

void AdManger_Int::Show_Lb() {
  if (PluginManager* facade = Facade()) facade->ShowLeaderboard();
}

void AdManger_Int::Show_Ach() {
  if (PluginManager* facade = Facade()) facade->ShowAcheivments();
}

void AdManger_Int::Show_MoreGames() {
  if (PluginManager* facade = Facade()) facade->MoreGames();
}

// The caller gives only the score; the board is this component's LeaderboardId.
void AdManger_Int::LB_ScorePush(long long score) {
  if (PluginManager* facade = Facade()) facade->PushScoreToLeaderboard(LeaderboardId, score);
}
