/*
 * Turns the social handler's events into LoginHandler's own static events, so that screens listen
 * in one place whichever way the player logs in. OnEnable subscribes to the handler's events and
 * keeps a remover for each; Unsubscribe runs them. Login either hands over to the social handler,
 * whose answer comes back through those events, or raises the guest's events itself. The stored
 * authentication type is written on a social success and deleted by SignOut.
 */
#include "services/social/LoginHandler.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/SettingsStore.h>

#include "core/RunState.h"
#include "languages/LanguageHandler.h"
#include "services/FacadeRequests.h"
#include "services/StartUpState.h"
#include "services/social/FacebookHandler_Quillon.h"

ENGINE_REGISTER_COMPONENT(LoginHandler);
RAILRUN_RUN_STATE(Process, LoginHandler::Instance, LoginHandler::Authenticated, LoginHandler::AuthenticateFailed,
                  LoginHandler::Share, LoginHandler::LoadPicture, LoginHandler::LoadName);

namespace {

// Adds handler to event and returns how to take it off again.
template <class Event, class Handler>
std::function<void()> Subscribe(Event& event, Handler handler) {
  const auto id = event.Add(std::move(handler));
  // The remover holds the event by reference, so the event must outlive it; the ones passed in
  // here are static.
  return [&event, id] { event.Remove(id); };
}

}  // namespace

void LoginHandler::Awake() { Instance = this; }

void LoginHandler::OnEnable() {
  using Social = FacebookHandler_Quillon;
  unsubscribe_ = {
      Subscribe(Social::FacebookAuthenticated,
                [](LoginType) {
                  // Stored before the event is raised, so listeners already find isAuthenticated
                  // true.
                  engine::Settings::SetInt(kAuthenticationTypeKey, 1);
                  Authenticated.Invoke();
                }),
      Subscribe(Social::FacebookAuthenticateFailed, [] { AuthenticateFailed.Invoke(); }),
      Subscribe(Social::FacebookLoadName, [](const std::string& name) { LoadName.Invoke(name); }),
      Subscribe(Social::FacebookLoadPicture,
                [](const std::shared_ptr<engine::Sprite>& picture) { LoadPicture.Invoke(picture); }),
      Subscribe(Social::FacebookShare, [] { Share.Invoke(); }),
  };
}

void LoginHandler::OnDisable() { Unsubscribe(); }

void LoginHandler::OnDestroy() {
  Unsubscribe();
  if (Instance.get() == this) Instance = nullptr;
}

// Runs from both OnDisable and OnDestroy; clearing the list makes the second call do nothing.
void LoginHandler::Unsubscribe() {
  for (const auto& off : unsubscribe_) off();
  unsubscribe_.clear();
}

void LoginHandler::Login(LoginType type) {
  // Recorded before the outcome is known, so it tells what was last tried and not whether it
  // succeeded.
  loginType = type;
  switch (type) {
    case LoginType::FACEBOOK: {
      const StartUpState* startUp = StartUpState::Instance.get();
      if (startUp && startUp->internetAvailable()) {
        if (FacebookHandler_Quillon* social = FacebookHandler_Quillon::Instance.get()) social->Login();
      } else if (startUp) {
        // The toast needs StartUpState to have reported no network; without a StartUpState the
        // call ends silently.
        ShowLocalizedToast("Network Not Available");
      }
      return;
    }
    case LoginType::GUEST:
      // All three events are raised before Login returns, so a caller's listeners run inside its
      // own call.
      Authenticated.Invoke();
      LoadName.Invoke("Guest");
      LoadPicture.Invoke(nullptr);
      return;
    default:
      return;  // the second network has no handler in this game
  }
}

int LoginHandler::getAuthenticatedType() {
  const int type = engine::Settings::GetInt(kAuthenticationTypeKey, 0);
  engine::Log::Error("Authenticated type: " + std::to_string(type));
  return type;
}

bool LoginHandler::isAuthenticated() { return engine::Settings::HasKey(kAuthenticationTypeKey); }

void LoginHandler::SignOut() {
  // The type has to be read before the key is deleted below, as it decides whether the social
  // handler signs out too.
  if (getAuthenticatedType() == 1)
    if (FacebookHandler_Quillon* social = FacebookHandler_Quillon::Instance.get()) social->SignOut();
  engine::Settings::DeleteKey(kAuthenticationTypeKey);
  engine::Log::Error("Sign OUt Successfully");
}

void LoginHandler::OnSecondNetworkAuthenticated() {
  engine::Settings::SetInt(kAuthenticationTypeKey, 2);
  Authenticated.Invoke();
}

void LoginHandler::ShowLocalizedToast(std::string_view key) {
  const std::string text = LanguageHandler::GetCurrentLanguageText(key);
  if (FacadeRequests* requests = FacadeRequests::Instance.get())
    requests->ShowToast(text.empty() ? std::string(key) : text);
}
