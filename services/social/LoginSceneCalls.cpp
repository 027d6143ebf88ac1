/*
 * Runs the login scene, whose ways out all meet in LoadNextScene. The buttons pass through
 * AgreementCheck before LoginHandler is asked to log in, and the outcome returns through the
 * Authenticated and AuthenticateFailed events. The back key goes straight to LoadNextScene by way
 * of an entry on StackManager. OnEnable adds the listeners and that entry, and OnDisable takes
 * them off again.
 */
#include "services/social/LoginSceneCalls.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/SceneManager.h>

#include "services/StartUpState.h"
#include "services/bridge/QuillonLibHandler_Quillon.h"
#include "services/bridge/StackManager.h"
#include "services/config/MakerServer.h"
#include "services/config/StartScene.h"
#include "services/social/FacebookHandler_Quillon.h"
#include "services/social/LoginHandler.h"

ENGINE_REGISTER_COMPONENT(LoginSceneCalls);

void LoginSceneCalls::Register() { StartScene::RegisterDocument(kSceneName); }

void LoginSceneCalls::Start() {
  const FacebookHandler_Quillon* social = FacebookHandler_Quillon::Instance.get();
  if (engine::Object* note = SocialNotAvailable.get()) note->SetActive(!social || !social->isAvailable());
}

void LoginSceneCalls::OnEnable() {
  // These listeners hold a plain this, so OnDisable must remove them by the ids kept here.
  authenticatedId_ = LoginHandler::Authenticated.Add([this] { OnAuthenticated(); });
  failedId_ = LoginHandler::AuthenticateFailed.Add([this] { OnAuthenticateFailed(); });
  back_ = std::make_shared<::CallMethod>();
  // The stack is handed a shared pointer to this entry, so the function holds a Ref and checks it
  // instead of relying on the scene still being there.
  back_->fun = [self = engine::Ref<LoginSceneCalls>(this)] {
    if (LoginSceneCalls* scene = self.get()) scene->LoadNextScene();
  };
  if (StackManager* stack = StackManager::Instance.get()) stack->Push(back_);
}

void LoginSceneCalls::OnDisable() {
  LoginHandler::Authenticated.Remove(authenticatedId_);
  LoginHandler::AuthenticateFailed.Remove(failedId_);
  // The entry is found by its address, so it must be removed before back_ is reset.
  if (StackManager* stack = StackManager::Instance.get(); stack && back_) stack->Remove(back_.get());
  back_.reset();
}

void LoginSceneCalls::Update() {
  const FacebookHandler_Quillon* social = FacebookHandler_Quillon::Instance.get();
  if (engine::Object* waiting = WaitingPanel.get()) {
    const bool shown = social && social->isLoggingIn();
    // Checked each frame, but SetActive is called only when the state changes.
    if (waiting->activeSelf() != shown) waiting->SetActive(shown);
  }
}

bool LoginSceneCalls::CallMethod(std::string_view method) {
  return Dispatch<LoginSceneCalls>(method, {{"OnGuestLogin", &LoginSceneCalls::OnGuestLogin},
                                            {"OnSocialLogin", &LoginSceneCalls::OnSocialLogin},
                                            {"OnSecondNetworkLogin", &LoginSceneCalls::OnSecondNetworkLogin},
                                            {"OnPrivacyPolicy", &LoginSceneCalls::OnPrivacyPolicy},
                                            {"OnUserAgreement", &LoginSceneCalls::OnUserAgreement},
                                            {"OnLanguage", &LoginSceneCalls::OnLanguage},
                                            {"OnCancelSignIn", &LoginSceneCalls::OnCancelSignIn}});
}

// A checkbox that is not set in the scene counts as not agreed. Privacy is tested first and
// returns at once, so with both boxes off the player sees only the privacy toast.
bool LoginSceneCalls::AgreementCheck() {
  const engine::Toggle* privacy = privacyPolicyCheckbox.get();
  const engine::Toggle* agreement = userAgreementCheckbox.get();
  if (!privacy || !privacy->isOn()) {
    LoginHandler::ShowLocalizedToast("Please Agree Privacy Policy");
    return false;
  }
  if (!agreement || !agreement->isOn()) {
    LoginHandler::ShowLocalizedToast("Please Agree User Agreement");
    return false;
  }
  return true;
}

namespace {

void LoginAs(LoginType type) {
  if (LoginHandler* login = LoginHandler::Instance.get()) login->Login(type);
}

}  // namespace

void LoginSceneCalls::OnGuestLogin() {
  if (AgreementCheck()) LoginAs(LoginType::GUEST);
}

void LoginSceneCalls::OnSocialLogin() {
  if (AgreementCheck()) LoginAs(LoginType::FACEBOOK);
}

void LoginSceneCalls::OnSecondNetworkLogin() {
  // LoginHandler has no case for this type: it records loginType and raises no event, so the scene
  // stays where it is.
  if (AgreementCheck()) LoginAs(LoginType::TWITTER);
}

void LoginSceneCalls::OpenPage(const std::string& address) {
  const std::string page = MakerServer::At(address);
  // An empty result means the address could not be turned into a page, so nothing is opened and
  // the log says which one.
  if (page.empty()) return engine::Log::Info("No page at " + address + " without the maker's server");
  if (QuillonLibHandler_Quillon* bridge = QuillonLibHandler_Quillon::Instance.get()) bridge->OpenWebPage(page);
}

void LoginSceneCalls::OnPrivacyPolicy() { OpenPage(PrivacyPolicyURL); }
void LoginSceneCalls::OnUserAgreement() { OpenPage(UserAgreementURL); }

void LoginSceneCalls::OnLanguage() {
  if (engine::Object* page = LanguageSelection.get()) page->SetActive(true);
}

void LoginSceneCalls::OnCancelSignIn() {
  // Only passes on the cancel; Update hides WaitingPanel once the handler no longer reports a
  // login under way.
  if (FacebookHandler_Quillon* social = FacebookHandler_Quillon::Instance.get()) social->CancelLogin();
}

void LoginSceneCalls::OnAuthenticated() {
  // Shown before the load is asked for, so the loading object is already active when the scene
  // change begins.
  if (engine::Object* loading = Loading.get()) loading->SetActive(true);
  LoadNextScene();
}

void LoginSceneCalls::OnAuthenticateFailed() {
  LoginHandler::ShowLocalizedToast("Authentication Failed");
  LoadNextScene();
}

void LoginSceneCalls::LoadNextScene() {
  // The flag is never lowered, so only the first way out counts: a back key pressed after a login
  // has been authenticated does not load a scene a second time.
  if (leaving_) return;
  leaving_ = true;
  const StartUpState* startUp = StartUpState::Instance.get();
  // Without a StartUpState to name the next scene, the menu is used.
  const std::string next = startUp ? startUp->nextScene() : std::string("MenuScene");
  if (!engine::SceneManager::Exists(next))
    return engine::Log::Warning("The next scene \"" + next + "\" is not in the build");
  engine::SceneManager::LoadScene(next);
}
