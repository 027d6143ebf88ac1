#pragma once
#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/ui/Text.h>
#include <engine/ui/Toggle.h>

#include <memory>
#include <string>
#include <string_view>

#include "services/bridge/CallMethod.h"

// The login scene: a guest or a social login once the player has agreed to the privacy policy
// and the user agreement; either way the services' next scene follows (after a failed social
// login too, with a toast): the game never needs a login. While the browser sign-in waits,
// WaitingPanel shows with its Cancel button. The back key leaves as a guest would, storing
// nothing.
class LoginSceneCalls : public engine::Component {
  ENGINE_COMPONENT(LoginSceneCalls)
 public:
  static constexpr std::string_view kSceneName = "LoginScene";

  engine::Ref<engine::Object> Loading;
  engine::Ref<engine::Toggle> privacyPolicyCheckbox, userAgreementCheckbox;
  engine::Ref<engine::Object> LanguageSelection;
  engine::Ref<engine::Object> WaitingPanel;
  // Shown over the social button when this build has no social network to offer.
  engine::Ref<engine::Object> SocialNotAvailable;
  // The maker's two pages: full addresses or paths on the maker's server.
  std::string PrivacyPolicyURL, UserAgreementURL;
  ENGINE_REFLECT(("Loading", Loading), ("privacyPolicyCheckbox", privacyPolicyCheckbox),
                 ("userAgreementCheckbox", userAgreementCheckbox), ("LanguageSelection", LanguageSelection),
                 ("WaitingPanel", WaitingPanel), ("SocialNotAvailable", SocialNotAvailable),
                 ("PrivacyPolicyURL", PrivacyPolicyURL), ("UserAgreementURL", UserAgreementURL))

  LoginSceneCalls() = default;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool AgreementCheck();
  void OnGuestLogin();
  void OnSocialLogin();
  void OnSecondNetworkLogin();
  void OnPrivacyPolicy();
  void OnUserAgreement();
  void OnLanguage();
  void OnCancelSignIn();
  // Scene bindings: the operations above by name.
  bool CallMethod(std::string_view method) override;

  static void Register();

 private:
  void OnAuthenticated();
  void OnAuthenticateFailed();
  void LoadNextScene();
  static void OpenPage(const std::string& address);

  int authenticatedId_ = 0, failedId_ = 0;
  bool leaving_ = false;
  std::shared_ptr<::CallMethod> back_;
};
