/*
 * Takes the friends screen from a login to a list of friends with their requests. Start shows the
 * page that fits the login state; LoginHandler's Authenticated event then makes
 * GetGameAuthenticatedAllFriends ask for friends and app requests side by side. OnFriendsAnswered
 * counts the two answers and, after the second, groups the requests by sender before raising
 * OnFacebookFriendsLoaded. UserItem rows reach this screen through Instance, writing
 * selectedFriends and reading AppRequestsByFriend.
 */
#include "services/social/FacebookRequestFriendsHandler.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/SceneManager.h>

#include "core/RunState.h"
#include "services/config/StartScene.h"
#include "services/social/FacebookHandler_Quillon.h"
#include "services/social/LoginHandler.h"
#include "services/social/UserItem.h"

ENGINE_REGISTER_COMPONENT(FacebookRequestFriendsHandler);
RAILRUN_RUN_STATE(Process, FacebookRequestFriendsHandler::Instance,
                  FacebookRequestFriendsHandler::OnFacebookFriendsLoaded);

void FacebookRequestFriendsHandler::Register() { StartScene::RegisterDocument(kSceneName); }

void FacebookRequestFriendsHandler::Awake() { Instance = this; }

void FacebookRequestFriendsHandler::Start() {
  const FacebookHandler_Quillon* social = FacebookHandler_Quillon::Instance.get();
  ShowLoggedIn(social && social->isLoggedIn());
  // loginType keeps the last login asked for, so a player who chose the social network is logged
  // in again here; the Authenticated event that follows is what fetches the friends.
  if (const LoginHandler* login = LoginHandler::Instance.get(); login && login->loginType == LoginType::FACEBOOK)
    LoginHandler::Instance->Login(LoginType::FACEBOOK);
  // This listener is not taken off in OnDisable, so it holds a Ref and checks it before touching
  // the rows.
  if (engine::Toggle* all = SelectAll.get())
    all->onValueChanged.Add([self = engine::Ref<FacebookRequestFriendsHandler>(this)](bool on) {
      if (!self) return;
      for (UserItem* row : engine::Object::FindObjectsOfType<UserItem>())
        if (engine::Toggle* box = row->checkBox.get()) box->setIsOn(on);
    });
}

void FacebookRequestFriendsHandler::OnEnable() {
  // The order matters: OnDisable removes index 0 from Authenticated and index 1 from
  // AuthenticateFailed. Both lambdas hold a plain this, so they must come off before the screen
  // goes.
  subscriptions_ = {
      LoginHandler::Authenticated.Add([this] {
        ShowLoggedIn(true);
        GetGameAuthenticatedAllFriends();
      }),
      LoginHandler::AuthenticateFailed.Add([this] {
        if (m_FacebookLoginButton) m_FacebookLoginButton->SetActive(false);
      }),
  };
  nameSubscription_ =
      LoginHandler::LoadName.Add([](const std::string& name) { engine::Log::Info("Friends: " + name); });
}

void FacebookRequestFriendsHandler::OnDisable() {
  LoginHandler::Authenticated.Remove(subscriptions_[0]);
  LoginHandler::AuthenticateFailed.Remove(subscriptions_[1]);
  LoginHandler::LoadName.Remove(nameSubscription_);
}

void FacebookRequestFriendsHandler::OnDestroy() {
  // Only the current holder clears Instance, so a newer screen that has already taken it over
  // keeps it.
  if (Instance.get() == this) Instance = nullptr;
}

bool FacebookRequestFriendsHandler::CallMethod(std::string_view method) {
  return Dispatch<FacebookRequestFriendsHandler>(method, {{"LoginButton", &FacebookRequestFriendsHandler::LoginButton},
                                                          {"AskSelected", &FacebookRequestFriendsHandler::AskSelected},
                                                          {"SignOut", &FacebookRequestFriendsHandler::SignOut},
                                                          {"Back", &FacebookRequestFriendsHandler::Back}});
}

void FacebookRequestFriendsHandler::ShowLoggedIn(bool loggedIn) {
  if (SignedOutPage) SignedOutPage->SetActive(!loggedIn);
  if (SignedInPage) SignedInPage->SetActive(loggedIn);
  if (m_FacebookLoginButton) m_FacebookLoginButton->SetActive(!loggedIn);
  if (m_FacebookRequestButton) m_FacebookRequestButton->SetActive(loggedIn);
}

void FacebookRequestFriendsHandler::LoginButton() {
  if (LoginHandler* login = LoginHandler::Instance.get()) login->Login(LoginType::FACEBOOK);
}

void FacebookRequestFriendsHandler::AskSelected() {
  if (selectedFriends.empty()) LoginHandler::ShowLocalizedToast("Please Select At Least One Friend");
}

void FacebookRequestFriendsHandler::SignOut() {
  if (LoginHandler* login = LoginHandler::Instance.get()) login->SignOut();
  Back();
}

void FacebookRequestFriendsHandler::Back() {
  if (engine::SceneManager::Exists(BackScene)) engine::SceneManager::LoadScene(BackScene);
}

void FacebookRequestFriendsHandler::DivideAppRequestByFriend() {
  for (const AppRequest& request : AppRequests.data) {
    const std::string& sender = request.from.id;
    // The entry is made before data is looked at, so a sender whose data is some other word still
    // gets one, with three empty lists. An "ask" and a "give" from the same id land in one entry,
    // one in asks and one in gives.
    AppRequestsAskGet& entry = AppRequestsByFriend[sender];
    if (request.data == "ask")
      entry.asks.push_back(request);
    else if (request.data == "give")
      entry.gives.push_back(request);
    else if (request.data.empty())
      entry.empty.push_back(request);
  }
}

void FacebookRequestFriendsHandler::GetGameAuthenticatedAllFriends() {
  FacebookHandler_Quillon* social = FacebookHandler_Quillon::Instance.get();
  // A round still under way blocks a second one, which would otherwise reset the count while old
  // answers are on their way.
  if (!social || !social->isLoggedIn() || answersAwaited_ > 0) return;
  answersAwaited_ = 2;
  const engine::Ref<FacebookRequestFriendsHandler> self(this);
  social->sdk()->API("me/friends", [self](const SocialNetworkSdk::GraphResult& answer) {
    FacebookRequestFriendsHandler* screen = self.get();
    if (!screen) return;
    // A failed answer keeps the records from before and still counts, so one error does not hold
    // back the other answer.
    if (answer.error.empty())
      screen->FacebookFriends = SocialRecords::Parse<::FacebookFriends>(answer.json, "friends");
    else
      engine::Log::Warning("Friends: " + answer.error);
    screen->OnFriendsAnswered();
  });
  social->sdk()->API("me/apprequests", [self](const SocialNetworkSdk::GraphResult& answer) {
    FacebookRequestFriendsHandler* screen = self.get();
    if (!screen) return;
    if (answer.error.empty())
      screen->AppRequests = SocialRecords::Parse<::AppRequests>(answer.json, "app requests");
    else
      engine::Log::Warning("App requests: " + answer.error);
    screen->OnFriendsAnswered();
  });
}

void FacebookRequestFriendsHandler::OnFriendsAnswered() {
  // The answers may come in either order: the first takes the count from 2 to 1 and returns, the
  // second takes it to 0 and goes on.
  if (--answersAwaited_ > 0) return;
  // DivideAppRequestByFriend only appends, so without this a second login would list the same
  // requests twice.
  AppRequestsByFriend.clear();
  DivideAppRequestByFriend();
  OnFacebookFriendsLoaded.Invoke(FacebookFriends);
}
