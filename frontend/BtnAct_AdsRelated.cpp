/*
 * Answers button presses with adverts, shares and web pages. CallMethod finds a method by its name
 * in a table and runs it; the methods pass the work on to PluginManager, ShowVedioLCLF or the
 * browser. Calls to PluginManager are skipped while it has no instance. Video coins are paid in a
 * callback, once the advert reports a reward, whereas a share unlocks its train straight away.
 */
#include "frontend/BtnAct_AdsRelated.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/web/Browser.h>

#include "core/RunState.h"
#include "core/SavedProgress.h"
#include "frontend/TrainSelectionHandler.h"
#include "level/hud/Levelcomplete_Action.h"
#include "level/hud/ShowVedioLCLF.h"
#include "services/ads/BridgeManager_Quillon.h"
#include "services/PluginManager.h"
#include "services/bridge/QuillonLibHandler_Quillon.h"

ENGINE_REGISTER_COMPONENT(BtnAct_AdsRelated);
RAILRUN_RUN_STATE(Process, BtnAct_AdsRelated::myScript);

void BtnAct_AdsRelated::Awake() { myScript = this; }

void BtnAct_AdsRelated::OnDestroy() {
  // If a second instance has woken since, myScript points to that one and must not be cleared by
  // the older one going away.
  if (myScript.get() == this) myScript = nullptr;
}

bool BtnAct_AdsRelated::CallMethod(std::string_view method) {
  // Buttons are bound by these strings, so a string must stay as it is even when its method is
  // renamed. Call_RewardVideo takes an int and is not in the table.
  return Dispatch<BtnAct_AdsRelated>(method, {{"Call_FreeCashVideo", &BtnAct_AdsRelated::Call_FreeCashVideo},
                                              {"Call_DoubleReward", &BtnAct_AdsRelated::Call_DoubleReward},
                                              {"Call_Share", &BtnAct_AdsRelated::Call_Share},
                                              {"Call_FbShare", &BtnAct_AdsRelated::Call_FbShare},
                                              {"Call_MoreGames", &BtnAct_AdsRelated::Call_MoreGames},
                                              {"Call_AchShow", &BtnAct_AdsRelated::Call_AchShow},
                                              {"Call_LbShow", &BtnAct_AdsRelated::Call_LbShow},
                                              {"Call_Rate", &BtnAct_AdsRelated::Call_Rate},
                                              {"Call_Like", &BtnAct_AdsRelated::Call_Like},
                                              {"Call_Watsapp", &BtnAct_AdsRelated::Call_Watsapp},
                                              {"Call_Feedback", &BtnAct_AdsRelated::Call_Feedback},
                                              {"Call_FBWithOutId", &BtnAct_AdsRelated::Call_FBWithOutId}});
}

void BtnAct_AdsRelated::Call_FreeCashVideo() {
  PluginManager* facade = PluginManager::Instance.get();
  if (!facade) return;
  // The callback captures nothing and looks up the bridge and the panel when it runs, since either
  // may be gone or newly created by the time the advert ends. Without a reward it changes nothing.
  facade->ShowRewardVideoWithCallback([](bool isRewarded) {
    if (!isRewarded) return;
    if (BridgeManager_Quillon* bridge = BridgeManager_Quillon::Instance.get()) bridge->AddCoins(kFreeCoins, true);
    // The screens' coin read-outs listen to BridgeManager_Quillon::CoinsAddedEvent.
    if (Levelcomplete_Action* panel = Levelcomplete_Action::Instance.get()) panel->UpdateCoins();
  });
}

void BtnAct_AdsRelated::Call_DoubleReward() { ShowVedioLCLF::DoubleReward(); }

void BtnAct_AdsRelated::Call_RewardVideo(int count) {
  // The count only decides whether to ask: 0, 1 and 2 all make the same call, and other values do
  // nothing.
  if (count < 0 || count > 2) return;
  if (PluginManager* facade = PluginManager::Instance.get()) facade->ShowRewardedVideoAd();
}

void BtnAct_AdsRelated::ShareToUnlockTrain() {
  if (PluginManager* facade = PluginManager::Instance.get()) facade->NativeShare(NativeShare::FACEBOOK);
  if (TrainSelectionHandler* showroom = TrainSelectionHandler::Instance.get()) {
    // The showroom does the unlocking when there is one; otherwise the saved progress is changed
    // directly, and logged only if UnlockTrain returns true.
    showroom->OnUnlockTrain(kShareTrain);
  } else if (SavedProgress::UnlockTrain(kShareTrain)) {
    engine::Log::Info("Train " + std::to_string(kShareTrain) + " unlocked by a share");
  }
}

// Shares in the same way as Call_Share but unlocks no train.
void BtnAct_AdsRelated::Call_FbShare() {
  if (PluginManager* facade = PluginManager::Instance.get()) facade->NativeShare(NativeShare::FACEBOOK);
}

void BtnAct_AdsRelated::Call_MoreGames() {
  if (PluginManager* facade = PluginManager::Instance.get()) facade->MoreGames();
}

void BtnAct_AdsRelated::Call_AchShow() {
  if (PluginManager* facade = PluginManager::Instance.get()) facade->ShowAcheivments();
}

void BtnAct_AdsRelated::Call_LbShow() {
  if (PluginManager* facade = PluginManager::Instance.get()) facade->ShowLeaderboard();
}

void BtnAct_AdsRelated::Call_Rate() { engine::Browser::Open(QuillonLibHandler_Quillon::StorePageAddress()); }

// LikePage is a reflected field, so its value may differ from the default; Browser::Open refuses
// it if it is not a web address.
void BtnAct_AdsRelated::Call_Like() { engine::Browser::Open(LikePage); }

void BtnAct_AdsRelated::Call_Watsapp() { engine::Log::Info("Call_Watsapp"); }
void BtnAct_AdsRelated::Call_Feedback() { engine::Log::Info("Call_Feedback"); }
void BtnAct_AdsRelated::Call_FBWithOutId() { engine::Log::Info("Call_FBWithOutId"); }
