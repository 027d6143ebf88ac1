/*
 * Maps one request value to a call on PluginManager, on AdManger_Int or on the application itself.
 * OnExternalCallFromGame is the entry point: it records the request, looks up both targets and
 * switches on the value, handing advert requests to ShowFullScreenAds and the exit request to
 * Exit. Either target may be absent, in which case its part of the request is skipped without an
 * error.
 */
#include "services/dispatch/ExternalInterfaceHandler.h"

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/Log.h>

#include <charconv>

#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "core/SavedProgress.h"
#include "services/PluginManager.h"
#include "services/dispatch/AdManger_Int.h"
#include "services/dispatch/ExitPopUpHost.h"
#include "services/games/AchievementIds.h"

ENGINE_REGISTER_COMPONENT(ExternalInterfaceHandler);
RAILRUN_RUN_STATE(Process, ExternalInterfaceHandler::mInstance, ExternalInterfaceHandler::exitPopUpHost);

ExternalInterfaceHandler& ExternalInterfaceHandler::Instance() {
  if (ExternalInterfaceHandler* handler = mInstance.get()) return *handler;
  engine::Object& obj = engine::Object::Create("ExternalInterfaceHandler");
  engine::Object::DontDestroyOnLoad(obj);
  ExternalInterfaceHandler& handler = obj.AddComponent<ExternalInterfaceHandler>();
  mInstance = &handler;
  return handler;
}

void ExternalInterfaceHandler::Awake() { mInstance = this; }

// A handler that has since been replaced in mInstance leaves the newer reference alone.
void ExternalInterfaceHandler::OnDestroy() {
  if (mInstance.get() == this) mInstance = nullptr;
}

void ExternalInterfaceHandler::OnExternalCallFromGame(eBUTTON_CALL_STATE request, const std::string& data,
                                                      const std::function<void()>&, eACHIEVEMENTS_STATE achievement,
                                                      eADS_STATE ads) {
  // The request and its data are stored before anything is forwarded, so code called from the
  // switch already sees the current request, and both values stay until the next call.
  mButtonState = request;
  _status = data;
  engine::Log::Info("tstate " + std::string(ToString(request)));
  PluginManager* facade = PluginManager::Instance.get();
  AdManger_Int* manager = AdManger_Int::myScript.get();
  switch (request) {
    case eBUTTON_CALL_STATE::None:
      engine::Log::Info("Test call");
      break;
    case eBUTTON_CALL_STATE::SignIn:
      engine::Log::Info("Sign in");
      break;
    case eBUTTON_CALL_STATE::SignOut:
      engine::Log::Info("Sign out");
      break;
    case eBUTTON_CALL_STATE::MoreGames:
      if (facade) facade->MoreGames();
      break;
    case eBUTTON_CALL_STATE::ShareIt:
      if (facade) facade->NativeShare(NativeShare::FACEBOOK);
      break;
    case eBUTTON_CALL_STATE::shareunlocktrains:
      if (manager) manager->ShareUnlocktrains_INT();
      break;
    case eBUTTON_CALL_STATE::ShowLeaderboard:
      if (facade) facade->ShowLeaderboard();
      if (manager) manager->Show_Lb();
      break;
    case eBUTTON_CALL_STATE::ShowAchievement:
      if (facade) facade->ShowAcheivments();
      if (manager) manager->Show_Ach();
      break;
    // The parse decides only the logged word. Empty text, text that does not start with a number
    // and a number too large for int log False; "250" logs True, and so does "250x", because
    // from_chars stops at the first character that does not fit.
    case eBUTTON_CALL_STATE::SubmitScore: {
      int parsed = 0;
      const bool isNumber =
          !data.empty() && std::from_chars(data.data(), data.data() + data.size(), parsed).ec == std::errc();
      engine::Log::Info("Score To Submit  : " + std::string(isNumber ? "True" : "False"));
      // The score is the coin balance, whatever the caller passed.
      if (manager) manager->LB_ScorePush(SavedProgress::Coins());
      break;
    }
    // The id is bound by reference, which holds because AchievementIds::Of returns strings that
    // live as long as the program. A value outside its table gives an empty id and is dropped
    // here.
    case eBUTTON_CALL_STATE::SubmitAchievement:
      // An earned achievement is reported: otherwise none would ever be unlocked.
      if (const std::string& id = AchievementIds::Of(achievement); facade && !id.empty()) facade->UnlockAchievment(id);
      break;
    case eBUTTON_CALL_STATE::ShowFullScreenAds:
      ShowFullScreenAds(ads);
      break;
    case eBUTTON_CALL_STATE::Exit:
      Exit();
      break;
    case eBUTTON_CALL_STATE::Rateit:
    case eBUTTON_CALL_STATE::ShowPopUpAds:
      break;
  }
}

void ExternalInterfaceHandler::ShowFullScreenAds(eADS_STATE ads) {
  // The desktop is a device with adverts (the test provider's), not an editor without them.
  AdManger_Int* manager = AdManger_Int::myScript.get();
  // The level is read at the moment of the request and handed on, so iCurrentLevel must already be
  // the level the advert belongs to.
  const int level = GlobalVariables::iCurrentLevel;
  switch (ads) {
    case eADS_STATE::None:
      engine::Log::Info("No Ads");
      break;
    case eADS_STATE::Menu:
      if (manager) manager->Menu_Ad_INT(level);
      break;
    case eADS_STATE::GamePlay:
      if (manager) manager->InGame_Ad_INT(level);
      break;
    case eADS_STATE::LevelComplete:
      if (manager) manager->LC_Ad_INT(level);
      break;
    case eADS_STATE::LevelFailed:
      if (manager) manager->LF_Ad_INT(level);
      break;
    case eADS_STATE::Instruction:
      break;
  }
}

// The order of the checks matters: on the level selection the call ends before the popup or
// quitting is considered, and an exit popup opened while driving is closed instead of ending the
// game. Only when neither applies does the application quit.
void ExternalInterfaceHandler::Exit() {
  engine::Log::Info(std::string(ToString(GlobalVariables::mMenuState)));
  if (GlobalVariables::mMenuState == eMENU_STATE::LevelSelection) return;
  // exitPopUpHost is a plain pointer that does not notice the end of its object, so the host must
  // set it back to null before it is destroyed.
  if (exitPopUpHost && exitPopUpHost->InPlayArea()) {
    exitPopUpHost->CloseExitPopUp();
    return;
  }
  engine::Application::Quit();
}
