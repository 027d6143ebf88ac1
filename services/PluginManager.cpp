/*
 * Runs start-up as a chain of callbacks, then serves as the entry point for service requests.
 * Start asks for connectivity, OnInternetChecked starts the time fetch and asks for the
 * configuration, OnServerDataLoaded leads to the version check, and LoadNextScene opens the game
 * once a pending launch advert is done. Components missing from this chain are stepped over so
 * that start-up moves on. The forwarding methods look up a component's Instance at the moment of
 * the call. nextSceneLoaded_ marks the end of start-up, and startedAt_ is the zero its time limits
 * count from.
 */
#include "services/PluginManager.h"

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/Time.h>
#include <engine/ui/Text.h>
#include <engine/web/Browser.h>
#include <engine/web/Url.h>
#include <engine/web/WebRequest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/RunState.h"
#include "languages/LanguageHandler.h"
#include "services/GameConstants_Quillon.h"
#include "services/JsonRecord.h"
#include "services/ads/AdvertService.h"
#include "services/ads/BridgeManager_Quillon.h"
#include "services/ads/MenuAdHandler_Quillon.h"
#include "services/analytics/AnalyticsHandler_Quillon.h"
#include "services/analytics/TrackInstallsHandler.h"
#include "services/bridge/NativeFunctionalities.h"
#include "services/bridge/QuillonLibHandler_Quillon.h"
#include "services/bridge/ToastPopupScript.h"
#include "services/config/GameDataHandler.h"
#include "services/config/InternetHandler.h"
#include "services/config/MakerServer.h"
#include "services/config/SampleDocuments.h"
#include "services/config/ServerDataHandler.h"
#include "services/games/GamesService.h"
#include "services/promotion/CrossPromotionService.h"
#include "services/promotion/PromotionDownload.h"
#include "services/promotion/QuillonAdHandler_Quillon.h"
#include "services/social/LoginHandler.h"
#include "services/social/SocialLoginService.h"

ENGINE_REGISTER_COMPONENT(PluginManager);
RAILRUN_RUN_STATE(Process, PluginManager::Instance, StartUpState::Instance, FacadeRequests::Instance,
                  AdvertService::Instance, GamesService::Instance, SocialLoginService::Instance,
                  CrossPromotionService::Instance);

namespace {

// Start-up gives the network this long in all before it goes on without it.
constexpr double kStartupBudgetSeconds = 11.0;
// ... and every wait after it (the launch advert's) ends by this time, so that the next scene
// opens within 12 s whatever the network does.
constexpr double kStartupDeadlineSeconds = 11.5;
// The least time the configuration request is given, even when the budget is spent; FetchTime
// allows itself five times as much.
constexpr double kShortestRequestSeconds = 1.0;

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void PluginManager::Awake() {
  Instance = this;
  StartUpState::Instance.Set(*this, *this);
  FacadeRequests::Instance.Set(*this, *this);
  AdvertPlacement::Instance.Set(*this, *this);
  engine::Object::DontDestroyOnLoad(transform().root().gameObject());
  engine::Log::Info("Persistent data path: " + engine::Application::persistentDataPath());
  // Both addresses are resolved once here, so OnInternetChecked and FetchTime use the stored
  // results as they are.
  BaseDataURL = MakerServer::At(BaseDataURL);
  TimeURL = MakerServer::At(TimeURL);
  // A store that cannot save tells the player once, beside its log line; the toast waits for the
  // language table and the first screen, which start-up brings.
  engine::Settings::OnUnsaved([](const std::string&) {
    // Looks the facade up at the time of the call instead of capturing it, and only raises a flag;
    // Update shows the toast later.
    if (PluginManager* facade = Instance.get()) facade->unsavedToastDue_ = true;
  });
}

void PluginManager::Start() {
  // Taken before the connectivity check, so the time that check needs counts against the budget.
  startedAt_ = engine::Time::realtimeSinceStartup();
  InternetHandler* internet = InternetHandler::Instance.get();
  if (!internet) {
    // Without a handler the game counts as offline, and start-up goes on with no remote address.
    OnInternetChecked(false);
    return;
  }
  internet->CheckInternetConnection(MakerServer::At(internet->address),
                                    [self = engine::Ref<PluginManager>(this)](bool available) {
                                      // The answer may come after this component is gone; the Ref
                                      // then yields null and the answer is ignored.
                                      if (PluginManager* facade = self.get()) facade->OnInternetChecked(available);
                                    });
}

void PluginManager::Update() {
  // Seconds pile up from the value OnServerDataLoaded sets: with an AdToAdDelay of 30, ten seconds
  // later this holds about 40.
  lastShown += engine::Time::deltaTime();
  if (unsavedToastDue_ && startupDone()) {
    // Lowered before the toast is shown, so one raising of the flag gives one toast.
    unsavedToastDue_ = false;
    ShowToast(LanguageHandler::GetCurrentLanguageText(kUnsavedToast));
  }
}

// A point on the real-time clock, not a remaining length: if Start ran at 2.0 s, this is 13.5.
double PluginManager::startupDeadline() const { return startedAt_ + kStartupDeadlineSeconds; }

void PluginManager::OnDestroy() {
  // The hook is cleared only by the current Instance; a facade that has been replaced leaves the
  // newer one's hook alone.
  if (Instance.get() == this) engine::Settings::OnUnsaved({});
  if (timeRequest_) timeRequest_->Dispose();
  if (exitPicture_) exitPicture_->Dispose();
}

// Both flags are set first because the steps below, FetchTime among them, read
// isInternetAvailable. The time fetch runs alongside: nothing in start-up waits for it. Local data
// is asked for before the configuration, and with no ServerDataHandler the chain goes straight to
// its next step.
void PluginManager::OnInternetChecked(bool available) {
  isInternetAvailable = available;
  connectivityChecked_ = true;
  engine::Log::Info(available ? "Internet available" : "Internet not available");
  StartCoroutine(FetchTime());
  if (GameDataHandler* data = GameDataHandler::Instance.get()) data->NoInternetLoadGameData();
  ServerDataHandler* config = ServerDataHandler::Instance.get();
  if (!config) {
    OnServerDataLoaded();
    return;
  }
  // What the connectivity check left of the budget: after 4 s the configuration gets 7 s, and
  // after 10.4 s the remaining 0.6 is raised to 1.0. An empty address tells the handler to skip
  // the network.
  const double left = kStartupBudgetSeconds - (engine::Time::realtimeSinceStartup() - startedAt_);
  config->LoadServerData(available ? BaseDataURL : std::string(), std::max(left, kShortestRequestSeconds));
}

// Sets the clock that CurrentDateTime counts from. Being offline, having no address, a failed
// request and a text that does not parse all end in the device's local time; only the last two log
// a warning.
engine::Coroutine PluginManager::FetchTime() {
  std::optional<DateTime> fetched;
  if (isInternetAvailable && !TimeURL.empty()) {
    engine::WebRequest::Options options;
    // Five seconds at most.
    options.timeoutSeconds = kShortestRequestSeconds * 5;
    timeRequest_ = engine::WebRequest::Get(TimeURL, options);
    co_await engine::WaitUntil([this] { return timeRequest_->isDone(); });
    if (timeRequest_->succeeded()) fetched = StringToDateTime(timeRequest_->text());
    if (!fetched) engine::Log::Warning("No time from " + TimeURL + "; using the device's time");
    timeRequest_.reset();
  }
  // These two belong together: CurrentDateTime adds the real time passed since the second to the
  // first, so changing one alone would shift the clock.
  currentDateTime = fetched.value_or(DateTimeText::DeviceLocalTime());
  dateTimeFetchedAt_ = engine::Time::realtimeSinceStartup();
}

// Reached from ServerDataHandler when its load ends, or directly when there is no such component.
// The exit picture's download is only started here, and the version check does not wait for it.
void PluginManager::OnServerDataLoaded() {
  if (const ServerDataHandler* config = ServerDataHandler::Instance.get())
    lastShown = config->BaseData.AdsDelay.AdToAdDelay;
  loadExitGameTexture();
  CheckGameUpdatedVersion();
}

// Versions are compared as text for equality: with 1.4 configured, an installed 1.4 goes on, while
// 1.3 or 1.5 brings up the dialog. Being offline, or having no configuration or bridge, goes on as
// well.
void PluginManager::CheckGameUpdatedVersion() {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  QuillonLibHandler_Quillon* bridge = QuillonLibHandler_Quillon::Instance.get();
  // A document that names no version says nothing about updates.
  if (isInternetAvailable && config && bridge && !config->BaseData.version.armv7.empty() &&
      config->BaseData.version.armv7 != engine::Application::version()) {
    bridge->ShowAlertDialog("Please Update The Game To Latest Version", "Update", "Cancel",
                            NativeDialogType::UPDATEPOPUP);
    // With the dialog up, start-up rests until something calls LoadNextScene, as
    // OnUpdateVersionCancel does. In a headless run this coroutine sees to that.
    if (engine::Application::isHeadless()) StartCoroutine(AnswerUpdateAtDeadline());
    return;
  }
  LoadNextScene();
}

engine::Coroutine PluginManager::AnswerUpdateAtDeadline() {
  co_await engine::WaitUntil(
      [this] { return nextSceneLoaded_ || engine::Time::realtimeSinceStartup() >= startupDeadline(); });
  QuillonLibHandler_Quillon* bridge = QuillonLibHandler_Quillon::Instance.get();
  // Three reasons to leave things alone: the scene is already open, there is no bridge, or the
  // dialog now up is a different one.
  if (nextSceneLoaded_ || !bridge || bridge->nativeDialogType != NativeDialogType::UPDATEPOPUP) co_return;
  engine::Log::Info("Nobody answered the update dialog by the start-up deadline; going on");
  if (NativeFunctionalities* native = bridge->nativeFunctionalities()) native->BackPressed();
  if (!nextSceneLoaded_) LoadNextScene();  // no dialog was drawn to answer
}

// Can be entered several times in one start-up: the first call may only begin the launch advert
// and return, and a call after the advert has finished passes on to the services and the scene.
void PluginManager::LoadNextScene() {
  // The launch advert has its turn first; it comes back here when it is done.
  if (MenuAdHandler_Quillon* launch = MenuAdHandler_Quillon::Instance.get(); launch && !launch->finished()) {
    launch->Begin();
    return;
  }
  // The social and install-tracking services are started just before the scene opens, and only
  // when online.
  if (isInternetAvailable) {
    if (SocialLoginService* social = SocialLoginService::Instance.get()) social->Initialize();
    if (TrackInstallsHandler* installs = TrackInstallsHandler::Instance.get()) installs->Initialize();
  }
  if (!nextSceneLoaded_) {
    const double seconds = engine::Time::realtimeSinceStartup() - startedAt_;
    engine::Log::Info("Start-up done after " + std::to_string(static_cast<int>(seconds * 1000)) + " ms: opening " +
                      NextScene);
  }
  // Set before the scene is looked up, so start-up counts as done even when NextScene is not in
  // the build; otherwise Update would hold back the unsaved toast for good.
  nextSceneLoaded_ = true;
  if (!engine::SceneManager::Exists(NextScene)) {
    engine::Log::Warning("The next scene \"" + NextScene + "\" is not in the build; staying here");
    return;
  }
  engine::SceneManager::LoadScene(NextScene);
}

void PluginManager::OnGifAdLoaded() {
  if (CrossPromotionService* promotion = CrossPromotionService::Instance.get()) promotion->OnGifAdLoaded();
}

void PluginManager::ExitPage() {
  QuillonAdHandler_Quillon* promotion = QuillonAdHandler_Quillon::Instance.get();
  // A missing promotion handler, a missing page and a picture that has not arrived all lead to the
  // bridge below.
  if (engine::Object* page = promotion ? promotion->Screen("ExitGamePage") : nullptr; page && gameExitTexture) {
    page->SetActive(true);
    return;
  }
  if (BridgeManager_Quillon* bridge = BridgeManager_Quillon::Instance.get()) bridge->ShowExitPage();
}

void PluginManager::loadExitGameTexture() {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  // A request already in exitPicture_ also marks the download as asked for. It is not reset, so a
  // second call starts nothing, even after a failed download.
  if (!isInternetAvailable || !config || config->BaseData.ExitGame.gameLink.empty() || exitPicture_) return;
  const std::string file = engine::Application::persistentDataPath() + "/quillon_exit_game.jpg";
  exitPicture_ = PromotionDownload::Start(MakerServer::At(config->BaseData.ExitGame.gameLink), file,
                                          engine::WebRequest::Kind::Picture, [this, file](bool ok) {
                                            // Runs when the download ends; on failure
                                            // gameExitTexture keeps what the scene gave it.
                                            // OnDestroy disposes the request because this callback
                                            // uses the facade.
                                            if (ok) gameExitTexture = engine::Texture::ReadFile(file);
                                          });
}

// The page wanted travels as the sign-in type; the facade does not check first whether the player
// is signed in. ShowLeaderboard works the same way.
void PluginManager::ShowAcheivments() {
  if (GamesService* games = GamesService::Instance.get()) games->SignIn(SignInType::ACHEIVMENTS);
}

void PluginManager::ShowLeaderboard() {
  if (GamesService* games = GamesService::Instance.get()) games->SignIn(SignInType::LEADERBOARD);
}

void PluginManager::UnlockAchievment(const std::string& id) {
  if (GamesService* games = GamesService::Instance.get()) games->ReportProgress(id, 100.0);
}

void PluginManager::PushScoreToLeaderboard(const std::string& id, long long score) {
  if (GamesService* games = GamesService::Instance.get()) games->ReportScore(id, score);
}

// Works as a toggle: a signed-in player is logged out, anyone else is asked to sign in with no
// page to follow.
void PluginManager::GoogleSignIn() {
  GamesService* games = GamesService::Instance.get();
  if (!games) return;
  if (games->isSignIn())
    games->Logout();
  else
    games->SignIn(SignInType::NONE);
}

void PluginManager::GoogleSignInOnStart() {
  if (GamesService* games = GamesService::Instance.get()) games->SignIn(SignInType::NONE);
}

void PluginManager::Login(LoginType loginType) {
  if (LoginHandler* login = LoginHandler::Instance.get()) login->Login(loginType);
}

void PluginManager::ShowLoading() {
  if (QuillonLibHandler_Quillon* bridge = QuillonLibHandler_Quillon::Instance.get()) bridge->ShowLoading();
}

void PluginManager::DismissLoading() {
  if (QuillonLibHandler_Quillon* bridge = QuillonLibHandler_Quillon::Instance.get()) bridge->DismissLoading();
}

void PluginManager::NativeShare(::NativeShare target) {
  if (QuillonLibHandler_Quillon* bridge = QuillonLibHandler_Quillon::Instance.get()) bridge->NativeSharing(target);
}

void PluginManager::MoreGames() {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  std::string name = config ? config->BaseData.MoreGames : std::string();
  // Without a configured value the maker's own listing is the sensible page.
  if (name.empty()) name = engine::Application::companyName();
  // A dot decides how the name is read: "com.maker.game" opens that package's own page, while
  // "Maker Games" becomes a publisher search.
  const bool packageId = name.find('.') != std::string::npos;
  engine::Browser::Open((packageId ? "market://details?id=" : "market://search?q=pub:") + engine::Url::Encode(name));
}

void PluginManager::RateUS() {
  engine::Browser::Open("market://details?id=" + engine::Url::Encode(engine::Application::identifier()));
}

void PluginManager::ShowToast(const std::string& message) {
  // Callers give a language-table key or words already in the player's language.
  const std::string translated = LanguageHandler::GetCurrentLanguageText(message);
  // An empty translation means the table has nothing to offer, so the caller's words are shown as
  // they came.
  const std::string& msg = translated.empty() ? message : translated;
  if (engine::Object* panel = toastPopUp.get()) {
    engine::Text* text = panel->GetComponentInChildren<engine::Text>(true);
    ToastPopupScript* toast = ToastPopupScript::Instance.get();
    // One tap may ask twice (a call and its fallback): the words already up are not shown again.
    if (text && toast && text->text == msg && toast->showing()) return;
    if (text) text->text = msg;
    if (toast) toast->ShowToast();
    return;
  }
  // The bridge's toast is used only when the scene has no toast panel.
  if (QuillonLibHandler_Quillon* bridge = QuillonLibHandler_Quillon::Instance.get()) bridge->ShowToast(msg);
}

void PluginManager::ShowDelayToast(float delay, std::string msg) { StartCoroutine(DelayToast(delay, std::move(msg))); }

// The message is taken by value, since the coroutine outlives the call that started it and needs
// its own copy after the wait.
engine::Coroutine PluginManager::DelayToast(float delay, std::string msg) {
  co_await engine::WaitForSeconds(delay);
  ShowToast(msg);
}

void PluginManager::ShowSharePopUp(int levelNumber) {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  // With levelNumbers of 3 and 7, level 7 asks and level 4 does not; an empty list asks at no
  // level.
  if (config && Contains(config->BaseData.SharePopUp.levelNumbers, levelNumber)) ShowSharePopUp();
}

// Needs the configuration as well as the bridge, because the message comes from it.
void PluginManager::ShowSharePopUp() {
  QuillonLibHandler_Quillon* bridge = QuillonLibHandler_Quillon::Instance.get();
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  if (bridge && config)
    bridge->ShowAlertDialog(config->BaseData.SharePopUp.message, "Share", "Cancel", NativeDialogType::SHAREPOPUP);
}

void PluginManager::ShowRatePopUp(int levelNumber) {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  const GameDataHandler* data = GameDataHandler::Instance.get();
  // Without loaded local data nobody is asked, since it could not be told whether the player has
  // rated; GameData is tested before isRated is read through it.
  if (config && config->BaseData.RatePopUp.isEnabled &&
      Contains(config->BaseData.RatePopUp.levelNumbers, levelNumber) && data && data->GameData &&
      !data->GameData->isRated)
    ShowRatePopUp();
}

void PluginManager::ShowRatePopUp() {
  if (QuillonLibHandler_Quillon* bridge = QuillonLibHandler_Quillon::Instance.get())
    bridge->ShowAlertDialog("Please Rate this game", "Rate US", "Cancel", NativeDialogType::RATEPOPUP);
}

void PluginManager::SetReachedPage(Page page) {
  if (AnalyticsHandler_Quillon* analytics = AnalyticsHandler_Quillon::Instance.get()) analytics->SetReachedPage(page);
}
void PluginManager::SetReachedPage(const std::string& page) {
  if (AnalyticsHandler_Quillon* analytics = AnalyticsHandler_Quillon::Instance.get()) analytics->SetReachedPage(page);
}
// The overloads with a level are not part of FacadeRequests, so callers need the PluginManager
// itself to reach them.
void PluginManager::SetReachedPage(Page page, int levelNo) {
  if (AnalyticsHandler_Quillon* analytics = AnalyticsHandler_Quillon::Instance.get())
    analytics->SetReachedPage(page, levelNo);
}
void PluginManager::SetReachedPage(const std::string& page, int levelNo) {
  if (AnalyticsHandler_Quillon* analytics = AnalyticsHandler_Quillon::Instance.get())
    analytics->SetReachedPage(page, levelNo);
}

// Looks only at the settings store, whereas ShowRatePopUp(int) goes by isRated in the local game
// data.
bool PluginManager::IsRated() const { return engine::Settings::HasKey(GameConstants_Quillon::RATED); }

// Whole seconds are added and fractions dropped: fetched at 10:00:00, the clock reads 10:01:30
// after 90.7 s. Until FetchTime has finished, currentDateTime still holds its default value.
DateTime PluginManager::CurrentDateTime() const {
  const double since = engine::Time::realtimeSinceStartup() - dateTimeFetchedAt_;
  return currentDateTime + std::chrono::seconds(static_cast<long long>(since));
}

std::optional<DateTime> PluginManager::StringToDateTime(std::string_view text) { return DateTimeText::Parse(text); }

// The samples pass through the same reflection that reads documents, so the logged member names
// are the ones a configuration has to use.
void PluginManager::CreateDefaultServerJSON() {
  ::CommonData common = SampleDocuments::Common();
  ::BaseData base = SampleDocuments::Base();
  engine::Log::Info("CommonData: " + JsonRecord::Write(common).dump());
  engine::Log::Info("BaseData: " + JsonRecord::Write(base).dump());
}
