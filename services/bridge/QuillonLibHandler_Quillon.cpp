/*
 * Owns the native side from Start to OnDestroy and passes the game's requests to it. Answers come
 * back through OnNativeMessage, which picks a handler by method name. A dialog answer says only
 * yes or no, so nativeDialogType, set when the dialog is requested, decides what AlertCallback
 * does with it. Update ticks the native side and then handles the back key, which goes to an open
 * native dialog or loading box first, then to the top stacked page, then to the exit flow.
 */
#include "services/bridge/QuillonLibHandler_Quillon.h"

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/SceneManager.h>
#include <engine/Time.h>
#include <engine/input/Input.h>
#include <engine/web/Browser.h>
#include <engine/web/Url.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>

#include "core/RunState.h"
#include "languages/LanguageHandler.h"
#include "services/FacadeRequests.h"
#include "services/StartUpState.h"
#include "services/bridge/NativeFunctionalities.h"
#include "services/config/GameDataHandler.h"
#include "services/config/ServerDataHandler.h"

ENGINE_REGISTER_COMPONENT(QuillonLibHandler_Quillon);
RAILRUN_RUN_STATE(Process, QuillonLibHandler_Quillon::Instance);

namespace {

// The text of key in the player's language; the key's own words before the table has loaded.
std::string Localized(const std::string& key) {
  // An empty key stays empty and is never looked up.
  if (key.empty()) return key;
  std::string text = LanguageHandler::GetCurrentLanguageText(key);
  return text.empty() ? key : text;
}

const std::string kObjectName = "PluginManager";

struct ShareTarget {
  NativeShare target;
  const char* package;
  const char* notInstalled;  // the toast's text when the app is missing
};
// Used in both directions: NativeSharing goes from target to package, OnShareAppNotFound from
// package back to the toast's text. COMMON has no row because NativeSharing handles it before
// reaching the table.
constexpr ShareTarget kShareTargets[] = {
    {NativeShare::FACEBOOK, "com.facebook.katana", "Facebook App Not Installed"},
    {NativeShare::TWITTER, "com.twitter.android", "Twitter App Not Installed"},
    {NativeShare::WHATSAPP, "com.whatsapp", "WhatsApp Not Installed"},
    {NativeShare::INSTAGRAM, "com.instagram.android", "Instagram App Not Installed"},
};

}  // namespace

// Defined here, where NativeFunctionalities is a complete type: the header only forward-declares
// it, and unique_ptr needs the full type to delete it.
QuillonLibHandler_Quillon::QuillonLibHandler_Quillon() = default;
QuillonLibHandler_Quillon::~QuillonLibHandler_Quillon() = default;

void QuillonLibHandler_Quillon::Awake() { Instance = this; }

void QuillonLibHandler_Quillon::Start() {
  native_ = std::make_unique<NativeFunctionalities>();
  // Answers are addressed to an object by this name, so the object carrying this component must be
  // called the same or they will not arrive.
  native_->Initilize(kObjectName);
}

// From here on the null checks on native_ turn requests into no-ops.
void QuillonLibHandler_Quillon::OnDestroy() { native_.reset(); }

void QuillonLibHandler_Quillon::Update() {
  if (native_) native_->Tick();
  if (engine::Input::backKeyDown()) OnBackKey();
}

// Exactly one layer reacts to a key press: each earlier layer returns before the next is looked
// at, so a dialog over an open page is answered without closing the page.
void QuillonLibHandler_Quillon::OnBackKey() {
  if (native_ && native_->modalShown()) {
    native_->BackPressed();
    return;
  }
  if (StackManager* stack = stackManager(); stack && !stack->pages.empty()) {
    // The entry stays: the page's own close operation takes it off.
    const std::shared_ptr<::CallMethod> top = stack->pages.back();
    // The entry was copied out of the stack as a shared_ptr, so it stays alive while its own
    // callback pops it. MethodType says which of the three callbacks is filled in; an empty one is
    // skipped.
    switch (top->MethodType) {
      case MethodType::NONPARAMETERIZED:
        if (top->fun) top->fun();
        break;
      case MethodType::PARAMETERIZED:
        if (top->function) top->function(top->parameter);
        break;
      case MethodType::SCENEOBJECTPARAM:
        if (top->functionSceneObject) top->functionSceneObject(engine::Object::Create(std::string(BACKBUTONCODE)));
        break;
    }
    return;
  }
  const StartUpState* startUp = StartUpState::Instance.get();
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  if (startUp && startUp->internetAvailable() && config) {
    // Only type 0 goes on to the exit dialog below, as does being offline or having no
    // configuration. Type 1 toggles the web view, type 2 asks for the exit page, and other values
    // ignore the key.
    switch (config->BaseData.exitPageAdType) {
      case 0:
        break;
      case 1:
        if (isWebViewShown)
          HideWebView();
        else
          ShowWebView();
        return;
      case 2:
        if (FacadeRequests* requests = FacadeRequests::Instance.get()) requests->ExitPage();
        return;
      default:
        return;
    }
  }
  ShowAlertDialog("Do you want to exit", "Yes", "No", NativeDialogType::EXITPAGE);
  // Freezes game time while the question is open. AlertCallback sets it back to 1 when the answer
  // is not "yes", so the two must be changed together.
  engine::Time::setTimeScale(0.0f);
}

void QuillonLibHandler_Quillon::OnApplicationPause(bool paused) {
  // Only a return to the game after a "yes" or a still open update dialog matters here; going into
  // pause is ignored.
  if (paused || nativeDialogType != NativeDialogType::UPDATEPOPUP) return;
  // Cleared before loading, so a second resume does not load the next scene again.
  nativeDialogType = NativeDialogType::NONE;
  if (StartUpState* startUp = StartUpState::Instance.get()) startUp->LoadNextScene();
}

void QuillonLibHandler_Quillon::OnApplicationQuit() { SaveLocalData(); }

void QuillonLibHandler_Quillon::SaveLocalData() {
  if (GameDataHandler* data = GameDataHandler::Instance.get()) data->Save();
}

bool QuillonLibHandler_Quillon::IsGameAlreadyInstalled(const std::string& packageName) const {
  return native_ && native_->isAppInstalled(packageName);
}

void QuillonLibHandler_Quillon::ShowToast(const std::string& msg) {
  if (native_) native_->showMessage(msg);
}

void QuillonLibHandler_Quillon::ShowLoading() {
  if (native_) native_->showLoading(Localized("Loading"), Localized("Wait"));
}

void QuillonLibHandler_Quillon::DismissLoading() {
  if (native_) native_->dismissLoading();
}

std::string QuillonLibHandler_Quillon::StorePageAddress() {
  return "https://play.google.com/store/apps/details?id=" + engine::Url::Encode(engine::Application::identifier());
}

void QuillonLibHandler_Quillon::NativeSharing(NativeShare target) {
  const StartUpState* startUp = StartUpState::Instance.get();
  if (!startUp || !startUp->internetAvailable()) {
    if (FacadeRequests* requests = FacadeRequests::Instance.get()) requests->ShowToast("Internet Not Available");
    return;
  }
  if (!native_) return;
  // The general share sends the store page's address rather than a configured text, so it needs no
  // server configuration.
  if (target == NativeShare::COMMON) {
    native_->nativeIntentShare(StorePageAddress());
    return;
  }
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  // Without a configuration the texts are those of a default ShareData, and the share still goes
  // ahead.
  const BaseData::ShareData share = config ? config->BaseData.Share : BaseData::ShareData{};
  for (const ShareTarget& t : kShareTargets) {
    if (t.target != target) continue;
    // Instagram has no text of its own.
    const std::string& text = target == NativeShare::TWITTER    ? share.TwitterShare
                              : target == NativeShare::WHATSAPP ? share.WhatsAppShare
                                                                : share.FacebookShare;
    native_->nativeShare(t.package, text);
  }
}

void QuillonLibHandler_Quillon::OnShareAppNotFound(const std::string& packageName) {
  for (const ShareTarget& t : kShareTargets) {
    // A package that is not in the table produces no toast.
    if (packageName != t.package) continue;
    if (FacadeRequests* requests = FacadeRequests::Instance.get()) requests->ShowToast(Localized(t.notInstalled));
  }
}

void QuillonLibHandler_Quillon::ShowAlertDialog(const std::string& msg, const std::string& yesLabel,
                                                const std::string& noLabel, NativeDialogType type) {
  // Recorded before the dialog is shown because the answer does not say which dialog it belongs
  // to. A later dialog replaces the type, so an answer is read as one to the latest request.
  nativeDialogType = type;
  // A message from the maker's configuration is no key and is shown as it came.
  if (native_)
    native_->showAlertDialog(engine::Application::productName(), Localized(msg), Localized(yesLabel),
                             Localized(noLabel), false);
}

void QuillonLibHandler_Quillon::ShowWebView() {
  const std::string scene = engine::SceneManager::GetActiveScene().name;
  const StartUpState* startUp = StartUpState::Instance.get();
  // The flag below is set only once these checks pass, since the back key uses it to choose
  // between showing and hiding.
  if (scene == "SampleScene" || scene == "BaseScene" || !startUp || !startUp->internetAvailable()) return;
  isWebViewShown = true;
  if (native_) native_->showWebView();
}

void QuillonLibHandler_Quillon::OpenWebPage(const std::string& link) {
  if (native_) native_->openWebPage(link);
}

void QuillonLibHandler_Quillon::HideWebView() {
  const StartUpState* startUp = StartUpState::Instance.get();
  if (!startUp || !startUp->internetAvailable()) return;
  isWebViewShown = false;
  if (native_) native_->hideWebView();
}

void QuillonLibHandler_Quillon::LoadWebView() {
  const StartUpState* startUp = StartUpState::Instance.get();
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  if (!native_ || !config) return;
  const auto& page = config->CommonData.ExitPage;
  // Landscape is the fallback when there is no StartUpState to ask about orientation.
  native_->showWebView(startUp && startUp->portraitGame() ? page.Portrait_Link : page.Landscape_Link, kObjectName);
}

void QuillonLibHandler_Quillon::HideIcon(int hideDelay, int unHideDelay) {
  if (native_) native_->hideIcon(hideDelay, unHideDelay);
}

void QuillonLibHandler_Quillon::UnHideIcon() {
  if (native_) native_->unHideIcon();
}

void QuillonLibHandler_Quillon::SetLocalNotification(int id, long long timeInMilliSeconds, const std::string& message) {
  if (native_)
    native_->SetNotification(id, timeInMilliSeconds, engine::Application::productName(), message,
                             "ic_onesignal_large_icon_default", "ic_stat_onesignal_default",
                             engine::Application::identifier(), "channel_id");
}

void QuillonLibHandler_Quillon::CancelNotification(int id) {
  if (native_) native_->CancelNotification(id);
}

void QuillonLibHandler_Quillon::CreateNotificationChannel(const std::string& name, const std::string& description,
                                                          const std::string& id) {
  if (native_) native_->createNotificationChannel(name, description, id);
}

std::string QuillonLibHandler_Quillon::GetArchitecture() {
  utsname system{};
  std::string machine = uname(&system) == 0 ? system.machine : "";
  // Keeps at most three characters, upper-cased below: "x86_64" becomes "X86" and "aarch64"
  // becomes "AAR". If uname fails the result is an empty string.
  machine = machine.substr(0, 3);
  // The unsigned char parameter matters: passing a negative char value to std::toupper is
  // undefined.
  std::transform(machine.begin(), machine.end(), machine.begin(), [](unsigned char c) { return std::toupper(c); });
  return machine;
}

void QuillonLibHandler_Quillon::AlertCallback(const std::string& eventName) {
  // Anything other than the exact text "yes" counts as a refusal.
  const bool yes = eventName == "yes";
  FacadeRequests* requests = FacadeRequests::Instance.get();
  switch (nativeDialogType) {
    case NativeDialogType::EXITPAGE:
      if (yes)
        engine::Application::Quit();
      else
        engine::Time::setTimeScale(1.0f);
      break;
    case NativeDialogType::SHAREPOPUP:
      if (yes && requests) requests->NativeShare(NativeShare::COMMON);
      break;
    case NativeDialogType::RATEPOPUP:
      if (yes && requests) {
        requests->RateUS();
        // Marks the rating in memory only; it reaches storage with the next SaveLocalData, for
        // example when the application quits.
        if (GameDataHandler* data = GameDataHandler::Instance.get(); data && data->GameData)
          data->GameData->isRated = true;
      }
      break;
    case NativeDialogType::UPDATEPOPUP:
      // A "yes" leaves the type at UPDATEPOPUP on purpose: OnApplicationPause looks for it on
      // return and then loads the next scene. A refusal clears the type and loads that scene
      // directly.
      if (yes) {
        if (requests) requests->RateUS();
        // The game goes on when the player comes back from the store; a run without a window
        // has nothing to leave, so it is back at once.
        if (engine::Application::isHeadless()) OnApplicationPause(false);
      } else {
        nativeDialogType = NativeDialogType::NONE;
        if (StartUpState* startUp = StartUpState::Instance.get()) startUp->LoadNextScene();
      }
      break;
    case NativeDialogType::NONE:
      break;
  }
}

void QuillonLibHandler_Quillon::WebViewCallback(const std::string& action) {
  FacadeRequests* requests = FacadeRequests::Instance.get();
  if (action == "close") {
    // Progress is saved before quitting is requested.
    SaveLocalData();
    engine::Application::Quit();
  } else if (action == "no") {
    HideWebView();
  } else if (action == "rateit") {
    if (requests) requests->RateUS();
  } else {
    // Any other action is taken as an app's package name and opens its store listing, so a new
    // action word needs its own branch above this one.
    engine::Browser::Open("market://details?id=" + engine::Url::Encode(action));
  }
}

bool QuillonLibHandler_Quillon::OnNativeMessage(std::string_view method, const std::string& payload) {
  // Names must match exactly. True means only that the name is known, even if the handler found
  // nothing to do; a new kind of answer must be added here to be received.
  if (method == "AlertCallback")
    AlertCallback(payload);
  else if (method == "WebViewCallback")
    WebViewCallback(payload);
  else if (method == "OnShareAppNotFound")
    OnShareAppNotFound(payload);
  else
    return false;
  return true;
}
