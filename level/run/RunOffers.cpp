/*
 * Puts the share and rate popups over the level-complete popup and takes them away again.
 * CheckForRateOrSharePopUp decides by level number, remote configuration and stored settings; the
 * Show methods go through Open, which swaps the visible popup and moves the run to the offer's
 * state. From that state CloseOpenOffer later knows which popup to hand to Close, which brings the
 * results back.
 */
#include "level/run/RunOffers.h"

#include <algorithm>
#include <string>
#include <vector>

#include <engine/Object.h>
#include <engine/SettingsStore.h>
#include <engine/ui/Text.h>

#include "core/ButtonAnims.h"
#include "core/GlobalVariables.h"
#include "languages/LanguageHandler.h"
#include "level/run/GamePlayManager.h"
#include "level/run/LevelEnabler.h"
#include "level/run/LevelRun.h"
#include "level/run/RunHud.h"
#include "level/run/RunServices.h"
#include "services/config/BaseData.h"
#include "services/PluginManager.h"

namespace {
bool Listed(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }
}  // namespace

void RunOffers::Open(ButtonAnims* offer, eGAME_STATE state) {
  // Without the popup in the scene, the results stay visible and the state unchanged.
  if (!offer) return;
  if (run_._LevelComplete) GamePlayManager::SetInviisbleLayer(&run_._LevelComplete->transform());
  GamePlayManager::SetVisibleLayer(&offer->transform());
  offer->CallAllAnims();
  LevelRun::OpenOffer(state);
}

void RunOffers::Close(ButtonAnims* offer) {
  if (run_._LevelComplete) GamePlayManager::SetVisibleLayer(&run_._LevelComplete->transform());
  // HidePopUp ignores a null offer, so the run returns to the results even then.
  RunHud::HidePopUp(offer);
  LevelRun::ReturnToResults(eGAME_STATE::LevelComplete);
}

void RunOffers::ShowShare() { Open(run_._SharePopUp.get(), eGAME_STATE::Share); }
void RunOffers::ShowShareTrain() { Open(run_._ShareTrainPopUp.get(), eGAME_STATE::ShareTrain); }

void RunOffers::ShowRate() {
  if (engine::Settings::GetInt(GlobalVariables::_sRatingString) == 1 ||
      engine::Settings::GetInt(GlobalVariables::_sRatingCancel) == 1)
    return;
  Open(run_._RatePopUp.get(), eGAME_STATE::Rate);
}

void RunOffers::CloseRate() { Close(run_._RatePopUp.get()); }

void RunOffers::RateGame() {
  engine::Settings::SetInt(GlobalVariables::_sRatingString, 1);
  if (PluginManager* services = PluginManager::Instance.get()) services->RateUS();
  CloseRate();
}

void RunOffers::DeclineRating() {
  engine::Settings::SetInt(GlobalVariables::_sRatingCancel, 1);
  CloseRate();
}

void RunOffers::ShareFromOffer(eBUTTON_CALL_STATE request) {
  RunServices::Call(request);
  CloseOpenOffer();
}

void RunOffers::CloseOpenOffer() {
  switch (LevelRun::State()) {
    case eGAME_STATE::Share: Close(run_._SharePopUp.get()); break;
    case eGAME_STATE::ShareTrain: Close(run_._ShareTrainPopUp.get()); break;
    case eGAME_STATE::Rate: Close(run_._RatePopUp.get()); break;
    default: break;
  }
}

void RunOffers::CheckForRateOrSharePopUp() {
  // Closing an offer leads back to LevelComplete, so none is opened from another state.
  if (LevelRun::State() != eGAME_STATE::LevelComplete) return;
  const int level = GlobalVariables::iCurrentLevel;
  using G = GlobalVariables;
  const std::vector<int> rateLevels = {G::iRateLevel1, G::iRateLevel2, G::iRateLevel3, G::iRateLevel4,
                                       G::iRateLevel5, G::iRateLevel6, G::iRateLevel7};
  const std::vector<int> shareLevels = {G::iShareLevel1, G::iShareLevel2, G::iShareLevel3, G::iShareLevel4,
                                        G::iShareLevel5, G::iShareLevel6, G::iShareLevel7};
  const BaseData* config = RunServices::Configuration();
  if (config && config->RatePopUp.isEnabled && Listed(config->RatePopUp.levelNumbers, level)) ShowRate();
  const std::string& train1 = G::shareunlocklevels[0];
  const std::string& train2 = G::shareunlocklevels[1];
  // The fixed rate levels only hold back the share offer here; the rate popup goes by the remote
  // list above.
  if (!Listed(rateLevels, level) && Listed(shareLevels, level)) ShowShare();
  if (level == 4 && engine::Settings::GetInt(train1) == 0) {
    // Marked as it is shown, so finishing level 4 again does not bring the offer back.
    engine::Settings::SetInt(train1, 1);
    ShowShareTrain();
  }
  // Level 12 works the same way with the second key, but makes no offer when the first key holds
  // 4.
  if (level == 12 && engine::Settings::GetInt(train1) != 4 && engine::Settings::GetInt(train2) == 0) {
    engine::Settings::SetInt(train2, 1);
    ShowShareTrain();
  }
  engine::Object* caption = level > 10 ? engine::Object::Find("ShareCoins") : nullptr;
  if (auto* text = caption ? caption->GetComponent<engine::Text>() : nullptr) {
    text->text = LanguageHandler::GetCurrentLanguageText("getCoinsFree");
    text->setEnabled(true);
  } else {
    // Up to level 10 no caption is looked for, so the flag is set here; from 11 on it is set just
    // when the scene has no such text.
    LevelEnabler::SharedDone = true;
  }
}
