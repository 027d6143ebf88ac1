#pragma once
#include <engine/Event.h>
#include <engine/Object.h>
#include <engine/render/Sprite.h>
#include <engine/web/WebRequest.h>

#include <memory>
#include <string>

#include "services/ServiceEnums.h"
#include "services/social/SocialLoginService.h"
#include "services/social/SocialNetworkSdk.h"

// The social network's handler, on the services object: initialisation, the player's login
// with its profile name and picture, link sharing, app events and logout. Its results go out
// as static events (LoginHandler relays them to the screens). Answers that come after a later
// login or a sign-out belong to a player who is gone and are dropped.
class FacebookHandler_Quillon : public engine::Component, public SocialLoginService {
  ENGINE_COMPONENT(FacebookHandler_Quillon)
 public:
  static inline engine::Ref<FacebookHandler_Quillon> Instance;
  static constexpr std::string_view kAppPackage = "com.facebook.katana";

  static inline engine::Event<LoginType> FacebookAuthenticated;
  static inline engine::Event<> FacebookAuthenticateFailed;
  static inline engine::Event<> FacebookShare;
  static inline engine::Event<std::shared_ptr<engine::Sprite>> FacebookLoadPicture;
  static inline engine::Event<std::string> FacebookLoadName;

  bool isInitialized = false;
  std::string userName;
  bool signIn = false;  // not used

  FacebookHandler_Quillon();
  ~FacebookHandler_Quillon() override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Initialize() override;
  void Login();
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, int levelNo) override;
  void FacebookshareMainThread();
  void SignOut();
  void PushScore() {}

  // Whether social login can work in this build at all (its settings are given).
  bool isAvailable() const { return sdk_ && sdk_->IsAvailable(); }
  // A login waits for the player to sign in outside the game; CancelLogin gives it up.
  bool isLoggingIn() const { return sdk_ && sdk_->IsLoggingIn(); }
  void CancelLogin();
  bool isLoggedIn() const { return sdk_ && sdk_->IsLoggedIn(); }
  SocialNetworkSdk* sdk() const { return sdk_.get(); }

 private:
  void OnLoginResult();
  void LoadPicture(int session);
  void LoadName(int session);
  void OnPictureAddress(int session, const SocialNetworkSdk::GraphResult& answer);
  bool Online() const;

  std::unique_ptr<SocialNetworkSdk> sdk_;
  // Bumped by every login result and sign-out: answers asked for an earlier one are stale.
  int session_ = 0;
  std::shared_ptr<engine::WebRequest> pictureDownload_;
};
