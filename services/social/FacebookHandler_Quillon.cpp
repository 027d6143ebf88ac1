/*
 * Carries a social login from the button to the events that screens listen to, and sends shares
 * and app events. Login leads to OnLoginResult, which announces success or failure and, when
 * online, asks for the picture and the name side by side. Each request carries the session_ value
 * of its login, and its answer is used only if that value is still current. Awake must run before
 * the rest, since it creates the sdk_ that most methods use without a check.
 */
#include "services/social/FacebookHandler_Quillon.h"

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/render/Texture.h>

#include <filesystem>

#include "core/RunState.h"
#include "services/FacadeRequests.h"
#include "services/StartUpState.h"
#include "services/bridge/QuillonLibHandler_Quillon.h"
#include "services/config/ServerDataHandler.h"

ENGINE_REGISTER_COMPONENT(FacebookHandler_Quillon);
RAILRUN_RUN_STATE(Process, FacebookHandler_Quillon::Instance, FacebookHandler_Quillon::FacebookAuthenticated,
                  FacebookHandler_Quillon::FacebookAuthenticateFailed, FacebookHandler_Quillon::FacebookShare,
                  FacebookHandler_Quillon::FacebookLoadPicture, FacebookHandler_Quillon::FacebookLoadName);

namespace {

constexpr const char* kPictureQuery = "/me/picture?g&width=128&height=128&redirect=false";
constexpr const char* kNameQuery = "me?fields=name";

}  // namespace

FacebookHandler_Quillon::FacebookHandler_Quillon() = default;
FacebookHandler_Quillon::~FacebookHandler_Quillon() = default;

void FacebookHandler_Quillon::Awake() {
  Instance = this;
  SocialLoginService::Instance.Set(*this, *this);
  sdk_ = SocialNetworkSdk::Create();
}

void FacebookHandler_Quillon::Update() { sdk_->Update(); }

void FacebookHandler_Quillon::OnDestroy() {
  // Stops a picture download that is still under way, as its result has no handler left to go to.
  if (pictureDownload_) pictureDownload_->Dispose();
  sdk_.reset();
  if (Instance.get() == this) Instance = nullptr;
}

bool FacebookHandler_Quillon::Online() const {
  const StartUpState* startUp = StartUpState::Instance.get();
  return startUp && startUp->internetAvailable();
}

// On a first call the activation waits for Init to finish; if the SDK is already initialised it
// runs at once. Either way isInitialized is set after ActivateApp, and LogEvent sends nothing
// before that.
void FacebookHandler_Quillon::Initialize() {
  const auto activate = [self = engine::Ref<FacebookHandler_Quillon>(this)] {
    FacebookHandler_Quillon* handler = self.get();
    if (!handler) return;
    handler->sdk_->ActivateApp();
    handler->isInitialized = true;
  };
  if (!sdk_->IsInitialized())
    sdk_->Init(activate);
  else
    activate();
}

void FacebookHandler_Quillon::Login() {
  const QuillonLibHandler_Quillon* bridge = QuillonLibHandler_Quillon::Instance.get();
  // Without the network's own app, or without a bridge to ask, share dialogs use the web. This
  // precedes the early returns, so it holds even if the login goes no further.
  if (!bridge || !bridge->IsGameAlreadyInstalled(std::string(kAppPackage)))
    sdk_->SetShareDialogMode(SocialNetworkSdk::ShareDialogMode::Web);
  if (!Online()) {
    if (FacadeRequests* requests = FacadeRequests::Instance.get()) requests->ShowToast("Internet Not Available");
    return;
  }
  if (sdk_->IsLoggedIn()) {
    // A player who is already logged in gets the same events as after a fresh login, under a new
    // session.
    OnLoginResult();
    return;
  }
  if (sdk_->IsLoggingIn()) {
    engine::Log::Info("Social login: already waiting for the player");
    return;
  }
  sdk_->LogInWithReadPermissions({"public_profile", "email", "user_friends"},
                                 [self = engine::Ref<FacebookHandler_Quillon>(this)](const auto&) {
                                   // The callback ignores its argument; OnLoginResult asks the SDK
                                   // itself, so this path and the already logged in one share the
                                   // same test.
                                   if (FacebookHandler_Quillon* handler = self.get()) handler->OnLoginResult();
                                 });
}

void FacebookHandler_Quillon::CancelLogin() {
  if (isLoggingIn()) sdk_->CancelLogIn();
}

void FacebookHandler_Quillon::OnLoginResult() {
  // Raised before the test, so a failed login also outdates earlier requests. If a picture was
  // asked for in session 1 and a sign-out makes it 2, the answer still carries 1 and is dropped.
  const int session = ++session_;
  if (!sdk_->IsLoggedIn()) {
    FacebookAuthenticateFailed.Invoke();
    return;
  }
  engine::Log::Info("Social login: logged in");
  FacebookAuthenticated.Invoke(LoginType::FACEBOOK);
  if (Online()) {
    LoadPicture(session);
    LoadName(session);
  }
  // Sent after every successful login, even offline, and without waiting for the name or picture.
  FacebookShare.Invoke();
}

void FacebookHandler_Quillon::LoadPicture(int session) {
  sdk_->API(kPictureQuery, [self = engine::Ref<FacebookHandler_Quillon>(this), session](const auto& answer) {
    if (FacebookHandler_Quillon* handler = self.get()) handler->OnPictureAddress(session, answer);
  });
}

void FacebookHandler_Quillon::OnPictureAddress(int session, const SocialNetworkSdk::GraphResult& answer) {
  if (session != session_) return engine::Log::Info("Social login: a picture of an earlier login, dropped");
  if (!answer.error.empty()) return engine::Log::Warning("Profile picture: " + answer.error);
  std::string url;
  // The address sits at data.url in the answer. Both types are checked first, so an unexpected
  // shape leaves url empty instead of throwing.
  if (const auto data = answer.json.find("data"); data != answer.json.end() && data->is_object())
    if (const auto found = data->find("url"); found != data->end() && found->is_string()) url = *found;
  // Every download writes to the same file, so an earlier one is disposed of before the next
  // begins.
  if (pictureDownload_) pictureDownload_->Dispose();
  const std::string file = engine::Application::persistentDataPath() + "/ProfilePicture.img";
  engine::WebRequest::Options options;
  options.kind = engine::WebRequest::Kind::Picture;
  pictureDownload_ = engine::WebRequest::Download(url, file, options);
  pictureDownload_->OnDone([self = engine::Ref<FacebookHandler_Quillon>(this), session, file](const auto& download) {
    FacebookHandler_Quillon* handler = self.get();
    // The session is compared again because a sign-out or new login can happen while the file is
    // downloading.
    if (!handler || session != handler->session_) return;
    if (!download.succeeded()) return engine::Log::Warning("Profile picture not downloaded: " + download.error());
    std::shared_ptr<engine::Texture> texture = engine::Texture::ReadFile(file);
    // The picture is the player's: it is not kept once shown.
    std::error_code ignored;
    // Deleted only after ReadFile has loaded it. The error_code form keeps a failed removal from
    // throwing, and the picture is still shown.
    std::filesystem::remove(file, ignored);
    if (!texture) return;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = std::move(texture);
    FacebookLoadPicture.Invoke(sprite);
  });
}

void FacebookHandler_Quillon::LoadName(int session) {
  sdk_->API(kNameQuery, [self = engine::Ref<FacebookHandler_Quillon>(this), session](const auto& answer) {
    FacebookHandler_Quillon* handler = self.get();
    if (!handler) return;
    if (session != handler->session_) return engine::Log::Info("Social login: a name of an earlier login, dropped");
    if (!answer.error.empty()) return engine::Log::Warning("Profile name: " + answer.error);
    const auto name = answer.json.find("name");
    if (name == answer.json.end() || !name->is_string())
      return engine::Log::Warning("Profile name: the answer has no name");
    // Stored before the event goes out, so a listener that reads userName finds the new name. The
    // template keyword is required because answer has a deduced type in this lambda.
    handler->userName = name->template get<std::string>();
    FacebookLoadName.Invoke(handler->userName);
  });
}

void FacebookHandler_Quillon::LogEvent(const std::string& name) {
  // An event logged before initialisation is dropped, not queued.
  if (isInitialized) sdk_->LogAppEvent(name, 1.0f, {});
}

void FacebookHandler_Quillon::LogEvent(const std::string& name, int levelNo) {
  // The name serves as both event and parameter: level 7 under "finish" is sent as the event
  // "finish" with the parameter finish = 7.
  if (isInitialized) sdk_->LogAppEvent(name, 1.0f, {{name, levelNo}});
}

void FacebookHandler_Quillon::FacebookshareMainThread() {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  // The link to share comes from the configuration, so nothing is shared until that has been
  // initialised.
  if (!config || !config->isInitilized) return;
  sdk_->ShareLink(config->BaseData.Share.FacebookShare, "", "", [](const SocialNetworkSdk::ShareResult& result) {
    if (result.cancelled)
      engine::Log::Info("Share cancelled");
    else if (!result.error.empty())
      engine::Log::Warning("Share failed: " + result.error);
    else
      engine::Log::Info("Shared: " + result.postId);
  });
}

void FacebookHandler_Quillon::SignOut() {
  // Outdates pending answers, so a late one can't fill userName again after it is cleared here.
  ++session_;
  userName.clear();
  if (sdk_->IsLoggedIn()) sdk_->LogOut();
}
