#pragma once
#include <engine/Event.h>
#include <engine/Object.h>
#include <engine/render/Sprite.h>

#include <memory>
#include <string>
#include <vector>

#include "services/ServiceEnums.h"

// The login relay on the services object: logs in as a guest or through a social network and
// passes the social handler's events on to the screens. After each social Login exactly one of
// Authenticated or AuthenticateFailed follows (none when there is no network: a toast says so);
// a guest login is authenticated at once and stores nothing.
class LoginHandler : public engine::Component {
  ENGINE_COMPONENT(LoginHandler)
 public:
  using LoginType = ::LoginType;
  static inline engine::Ref<LoginHandler> Instance;
  // 1 after a social login, 2 after one on the second network; absent until such a login.
  static constexpr std::string_view kAuthenticationTypeKey = "login_page_authetication_type";

  static inline engine::Event<> Authenticated;
  static inline engine::Event<> AuthenticateFailed;
  static inline engine::Event<> Share;
  static inline engine::Event<std::shared_ptr<engine::Sprite>> LoadPicture;  // null: no picture
  static inline engine::Event<std::string> LoadName;

  LoginType loginType = LoginType::GUEST;

  LoginHandler() = default;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Login(LoginType type);
  static int getAuthenticatedType();
  static bool isAuthenticated();
  void SignOut();
  // Toasts the text of key in the chosen language (the key's own words before the table loads).
  static void ShowLocalizedToast(std::string_view key);

  // The second network's answers (it has no handler in this game).
  void OnSecondNetworkAuthenticated();
  void OnSecondNetworkAuthenticateFailed() { AuthenticateFailed.Invoke(); }
  void OnSecondNetworkLoadName(const std::string& name) { LoadName.Invoke(name); }
  void OnSecondNetworkLoadPicture(std::shared_ptr<engine::Sprite> picture) { LoadPicture.Invoke(std::move(picture)); }
  void OnSecondNetworkShare() { Share.Invoke(); }

 private:
  void Unsubscribe();
  std::vector<std::function<void()>> unsubscribe_;
};
