#pragma once
#include <engine/Event.h>
#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/ui/Button.h>
#include <engine/ui/Toggle.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "services/social/SocialRecords.h"

// The friends screen. Signed out it shows SignedOutPage (why there is nothing to see, and the
// social login button); signed in, SignedInPage: the player's friends with the app requests
// they sent, grouped by friend, select all, the request button (ask the selected friends) and
// sign out. After a login the friends and requests are asked of the social network; when both
// have come, OnFacebookFriendsLoaded hands the friends to the list.
class FacebookRequestFriendsHandler : public engine::Component {
  ENGINE_COMPONENT(FacebookRequestFriendsHandler)
 public:
  static constexpr std::string_view kSceneName = "FriendsScene";
  static inline engine::Ref<FacebookRequestFriendsHandler> Instance;
  static inline engine::Event<const ::FacebookFriends&> OnFacebookFriendsLoaded;

  engine::Ref<engine::Object> m_FacebookLoginButton, m_FacebookRequestButton;  // the buttons' objects
  engine::Ref<engine::Object> SignedOutPage, SignedInPage;
  engine::Ref<engine::Toggle> SelectAll;
  engine::Ref<engine::Button> AskSelectedButton;
  // Where Back and the back key go.
  std::string BackScene = "MenuScene";
  ENGINE_REFLECT(("m_FacebookLoginButton", m_FacebookLoginButton), ("m_FacebookRequestButton", m_FacebookRequestButton),
                 ("SignedOutPage", SignedOutPage), ("SignedInPage", SignedInPage), ("SelectAll", SelectAll),
                 ("AskSelectedButton", AskSelectedButton), ("BackScene", BackScene))

  ::AppRequests AppRequests;
  ::FacebookFriends FacebookFriends;
  std::map<std::string, AppRequestsAskGet> AppRequestsByFriend;
  std::vector<std::string> selectedFriends;

  FacebookRequestFriendsHandler() = default;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Scene bindings: "LoginButton", "AskSelected", "SignOut", "Back".
  bool CallMethod(std::string_view method) override;

  void LoginButton();
  void AskSelected();
  void SignOut();
  void Back();
  void DivideAppRequestByFriend();
  // The friends and app requests of the logged-in player.
  void GetGameAuthenticatedAllFriends();

  static void Register();

 private:
  void ShowLoggedIn(bool loggedIn);
  void OnFriendsAnswered();

  std::vector<int> subscriptions_;
  int nameSubscription_ = 0;
  int answersAwaited_ = 0;
};
