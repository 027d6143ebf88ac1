#include "services/PluginManager.h"

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/MainThread.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/Time.h>
#include <engine/ui/Text.h>
#include <engine/web/Browser.h>
#include <engine/web/Url.h>
#include <engine/web/WebRequest.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <nlohmann/json.hpp>

#include "core/RunState.h"
#include "services/ads/AdvertService.h"
#include "services/analytics/AnalyticsHandler_Quillon.h"
#include "services/ads/BridgeManager_Quillon.h"
#include "services/promotion/CrossPromotionService.h"
#include "services/GameConstants_Quillon.h"
#include "services/config/GameDataHandler.h"
#include "services/games/GamesService.h"
#include "services/config/InternetHandler.h"
#include "services/JsonRecord.h"
#include "services/social/LoginHandler.h"
#include "services/config/MakerServer.h"
#include "services/ads/MenuAdHandler_Quillon.h"
#include "services/promotion/PromotionDownload.h"
#include "services/promotion/QuillonAdHandler_Quillon.h"
#include "services/bridge/QuillonLibHandler_Quillon.h"
#include "services/config/ServerDataHandler.h"
#include "services/social/SocialLoginService.h"
#include "services/bridge/ToastPopupScript.h"
#include "services/analytics/TrackInstallsHandler.h"

ENGINE_REGISTER_COMPONENT(PluginManager);
RAILRUN_RUN_STATE(Process, PluginManager::Instance, PluginManager::LevelFailCount,
                  PluginManager::RotationInterstitialAdsPreference, PluginManager::RotationRewardedAdsPreference,
                  AdvertService::Instance, GamesService::Instance, SocialLoginService::Instance,
                  CrossPromotionService::Instance);

namespace {

// Start-up gives the network this long in all before it goes on without it.
constexpr double kStartupBudgetSeconds = 11.0;
constexpr double kShortestRequestSeconds = 1.0;

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

DateTime DeviceLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  using namespace std::chrono;
  const local_days day{year(local.tm_year + 1900) / month(static_cast<unsigned>(local.tm_mon + 1)) /
                       static_cast<unsigned>(local.tm_mday)};
  return day + hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec);
}

// A decimal integer that is the whole of text.
std::optional<int> Decimal(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Exactly `count` decimal integers separated by `separator`.
std::optional<std::vector<int>> Numbers(std::string_view text, char separator, size_t count) {
  std::vector<int> out;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    const auto number = Decimal(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
    if (!number) return std::nullopt;
    out.push_back(*number);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (out.size() != count) return std::nullopt;
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

void PluginManager::Awake() {
  Instance = this;
  engine::Object::DontDestroyOnLoad(transform().root().gameObject());
  engine::Log::Info("Persistent data path: " + engine::Application::persistentDataPath());
  BaseDataURL = MakerServer::At(BaseDataURL);
  TimeURL = MakerServer::At(TimeURL);
}

void PluginManager::Start() {
  startedAt_ = engine::Time::realtimeSinceStartup();
  InternetHandler* internet = InternetHandler::Instance.get();
  if (!internet) {
    OnInternetChecked(false);
    return;
  }
  internet->CheckInternetConnection(MakerServer::At(internet->address),
                                    [self = engine::Ref<PluginManager>(this)](bool available) {
                                      if (PluginManager* facade = self.get()) facade->OnInternetChecked(available);
                                    });
}

void PluginManager::Update() { lastShown += engine::Time::deltaTime(); }

void PluginManager::OnDestroy() {
  if (timeRequest_) timeRequest_->Dispose();
  if (exitPicture_) exitPicture_->Dispose();
}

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
  const double left = kStartupBudgetSeconds - (engine::Time::realtimeSinceStartup() - startedAt_);
  config->LoadServerData(available ? BaseDataURL : std::string(), std::max(left, kShortestRequestSeconds));
}

engine::Coroutine PluginManager::FetchTime() {
  std::optional<DateTime> fetched;
  if (isInternetAvailable && !TimeURL.empty()) {
    engine::WebRequest::Options options;
    options.timeoutSeconds = kShortestRequestSeconds * 5;
    timeRequest_ = engine::WebRequest::Get(TimeURL, options);
    co_await engine::WaitUntil([this] { return timeRequest_->isDone(); });
    if (timeRequest_->succeeded()) fetched = StringToDateTime(timeRequest_->text());
    if (!fetched) engine::Log::Warning("No time from " + TimeURL + "; using the device's time");
    timeRequest_.reset();
  }
  currentDateTime = fetched.value_or(DeviceLocalTime());
  dateTimeFetchedAt_ = engine::Time::realtimeSinceStartup();
}

void PluginManager::OnServerDataLoaded() {
  if (const ServerDataHandler* config = ServerDataHandler::Instance.get())
    lastShown = config->BaseData.AdsDelay.AdToAdDelay;
  loadExitGameTexture();
  CheckGameUpdatedVersion();
}

void PluginManager::CheckGameUpdatedVersion() {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  QuillonLibHandler_Quillon* bridge = QuillonLibHandler_Quillon::Instance.get();
  // A document that names no version says nothing about updates.
  if (isInternetAvailable && config && bridge && !config->BaseData.version.armv7.empty() &&
      config->BaseData.version.armv7 != engine::Application::version()) {
    bridge->ShowAlertDialog("Please Update The Game To Latest Version", "Update", "Cancel",
                            NativeDialogType::UPDATEPOPUP);
    return;
  }
  LoadNextScene();
}

void PluginManager::LoadNextScene() {
  // The launch advert has its turn first; it comes back here when it is done.
  if (MenuAdHandler_Quillon* launch = MenuAdHandler_Quillon::Instance.get(); launch && !launch->finished()) {
    launch->Begin();
    return;
  }
  if (isInternetAvailable) {
    if (SocialLoginService* social = SocialLoginService::Instance.get()) social->Initialize();
    if (TrackInstallsHandler* installs = TrackInstallsHandler::Instance.get()) installs->Initialize();
  }
  if (!nextSceneLoaded_) {
    const double seconds = engine::Time::realtimeSinceStartup() - startedAt_;
    engine::Log::Info("Start-up done after " + std::to_string(static_cast<int>(seconds * 1000)) + " ms: opening " +
                      NextScene);
  }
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
  if (engine::Object* page = promotion ? promotion->Screen("ExitGamePage") : nullptr; page && gameExitTexture) {
    page->SetActive(true);
    return;
  }
  if (BridgeManager_Quillon* bridge = BridgeManager_Quillon::Instance.get()) bridge->ShowExitPage();
}

void PluginManager::loadExitGameTexture() {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  if (!isInternetAvailable || !config || config->BaseData.ExitGame.gameLink.empty() || exitPicture_) return;
  const std::string file = engine::Application::persistentDataPath() + "/quillon_exit_game.jpg";
  exitPicture_ = PromotionDownload::Start(MakerServer::At(config->BaseData.ExitGame.gameLink), file, engine::WebRequest::Kind::Picture,
                                          [this, file](bool ok) {
                                            if (ok) gameExitTexture = engine::Texture::ReadFile(file);
                                          });
}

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
  const bool packageId = name.find('.') != std::string::npos;
  engine::Browser::Open((packageId ? "market://details?id=" : "market://search?q=pub:") + engine::Url::Encode(name));
}

void PluginManager::RateUS() {
  engine::Browser::Open("market://details?id=" + engine::Url::Encode(engine::Application::identifier()));
}

void PluginManager::ShowToast(const std::string& msg) {
  if (engine::Object* panel = toastPopUp.get()) {
    if (engine::Text* text = panel->GetComponentInChildren<engine::Text>(true)) text->text = msg;
    if (ToastPopupScript* toast = ToastPopupScript::Instance.get()) toast->ShowToast();
    return;
  }
  if (QuillonLibHandler_Quillon* bridge = QuillonLibHandler_Quillon::Instance.get()) bridge->ShowToast(msg);
}

void PluginManager::ShowDelayToast(float delay, std::string msg) { StartCoroutine(DelayToast(delay, std::move(msg))); }

engine::Coroutine PluginManager::DelayToast(float delay, std::string msg) {
  co_await engine::WaitForSeconds(delay);
  ShowToast(msg);
}

void PluginManager::ShowSharePopUp(int levelNumber) {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  if (config && Contains(config->BaseData.SharePopUp.levelNumbers, levelNumber)) ShowSharePopUp();
}

void PluginManager::ShowSharePopUp() {
  QuillonLibHandler_Quillon* bridge = QuillonLibHandler_Quillon::Instance.get();
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  if (bridge && config)
    bridge->ShowAlertDialog(config->BaseData.SharePopUp.message, "Share", "Cancel", NativeDialogType::SHAREPOPUP);
}

void PluginManager::ShowRatePopUp(int levelNumber) {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  const GameDataHandler* data = GameDataHandler::Instance.get();
  if (config && config->BaseData.RatePopUp.isEnabled &&
      Contains(config->BaseData.RatePopUp.levelNumbers, levelNumber) && data && data->GameData &&
      !data->GameData->isRated)
    ShowRatePopUp();
}

void PluginManager::ShowRatePopUp() {
  if (QuillonLibHandler_Quillon* bridge = QuillonLibHandler_Quillon::Instance.get())
    bridge->ShowAlertDialog("Please Rate this game", "Rate US", "Cancel", NativeDialogType::RATEPOPUP);
}

namespace {
// The configuration in use; without one, the defaults (no sources, no delays).
const ::BaseData& Configuration() {
  static const ::BaseData kNoConfiguration;
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  return config ? config->BaseData : kNoConfiguration;
}
}  // namespace

PluginManager::AdWalk PluginManager::InterstitialWalk() {
  const ::BaseData& base = Configuration();
  return {LoadedAd,
          RequestInterstitialIndex,
          RotationInterstitialAdsPreference,
          BackupRotationalInterstitialAdsCountInGame,
          base.InterstitialAdsShowingType,
          base.BackupRotationalInterstitialAdsCount,
          base.InterstitialAds};
}

PluginManager::AdWalk PluginManager::RewardedWalk() {
  const ::BaseData& base = Configuration();
  return {LoadedRewardedAd,
          RewardedVideoAdIndex,
          RotationRewardedAdsPreference,
          BackupRotationalRewardedAdsCountInGame,
          base.RewardedAdsShowingType,
          base.BackupRotationalRewardedAdsCount,
          base.RewardVideoAds};
}

int PluginManager::NextRequestIndex(AdWalk walk) {
  if (walk.type == ADSHOWINGTYPE::NORMAL) return 0;
  ++walk.preference;
  if (walk.type == ADSHOWINGTYPE::BACKUP_ROTATIONAL) {
    walk.countInGame = 1;
    if (walk.preference >= walk.backupCount) walk.preference = 0;
  }
  if (walk.preference >= static_cast<int>(walk.sources.size())) walk.preference = 0;
  return walk.preference;
}

int PluginManager::IndexAfterFailure(AdWalk walk, bool& wrapped) {
  const int k = walk.index;
  const int count = static_cast<int>(walk.sources.size());
  int next = k + 1;
  if (walk.type == ADSHOWINGTYPE::BACKUP_ROTATIONAL) {
    const int b = walk.backupCount;
    int& c = walk.countInGame;
    if (k + 1 == b && c < b)
      next = 0;
    else if (c == b)
      next = b;
    c = c == count ? 1 : c + 1;
  }
  wrapped = next >= count;
  if (wrapped) next = 0;
  walk.preference = next;
  return next;
}

void PluginManager::RequestInterstitial() { RequestInterstitialAt(NextRequestIndex(InterstitialWalk())); }

void PluginManager::RequestInterstitialAt(int k) {
  AdWalk walk = InterstitialWalk();
  for (int restarts = 0; walk.slot == ADS::NONE || walk.slot == ADS::NEWREQUEST; ++restarts) {
    walk.slot = ADS::LOADING;
    if (k >= static_cast<int>(walk.sources.size())) {
      walk.slot = ADS::NONE;
      return;
    }
    walk.index = k;
    switch (walk.sources[static_cast<size_t>(k)]) {
      case ADS::ADMOB:
        if (AdvertService* ads = AdvertService::Instance.get())
          ads->RequestInterstitial(RequestPage::Game_Page);
        else
          walk.slot = ADS::NONE;
        return;
      case ADS::UNITY:
      case ADS::VUNGLE:
      case ADS::IRONSOURCE:
      case ADS::FACEBOOK:
      case ADS::APPLOVIN:
      case ADS::MOPUB:
        return;  // no handler: the slot stays LOADING
      default:
        // Not a source that can be requested: start over at the top, once.
        if (restarts > 0 || k == 0) {
          walk.slot = ADS::NONE;
          return;
        }
        walk.slot = ADS::NEWREQUEST;
        walk.index = k = 0;
    }
  }
}

void PluginManager::RequestRewardedVideoAd() { RequestRewardedAt(NextRequestIndex(RewardedWalk())); }

void PluginManager::RequestRewardedAt(int k) {
  AdWalk walk = RewardedWalk();
  if (!isInternetAvailable || (walk.slot != ADS::NONE && walk.slot != ADS::NEWREQUEST)) return;
  walk.slot = ADS::LOADING;
  if (k >= static_cast<int>(walk.sources.size())) {
    walk.slot = ADS::NONE;
    return;
  }
  walk.index = k;
  if (walk.sources[static_cast<size_t>(k)] != ADS::ADMOB) return;
  if (AdvertService* ads = AdvertService::Instance.get())
    ads->RequestRewardedVideo();
  else
    walk.slot = ADS::NONE;
}

void PluginManager::InterstitialRequestFailed(bool heldBack) {
  AdWalk walk = InterstitialWalk();
  walk.slot = ADS::NEWREQUEST;
  bool wrapped = false;
  const int next = IndexAfterFailure(walk, wrapped);
  if (wrapped && !heldBack)
    StartCoroutine(RetryAfterPause(false, next));
  else
    RequestInterstitialAt(next);
}

void PluginManager::RewardedRequestFailed() {
  AdWalk walk = RewardedWalk();
  walk.slot = ADS::NEWREQUEST;
  bool wrapped = false;
  const int next = IndexAfterFailure(walk, wrapped);
  if (wrapped)
    StartCoroutine(RetryAfterPause(true, next));
  else
    RequestRewardedAt(next);
}

engine::Coroutine PluginManager::RetryAfterPause(bool rewarded, int index) {
  // Every source has failed in turn; asking again at once would only fail again.
  co_await engine::WaitForSecondsRealtime(kRetryPauseSeconds);
  if (rewarded)
    RequestRewardedAt(index);
  else
    RequestInterstitialAt(index);
}

void PluginManager::ShowInterstialAd() {
  if (!isInternetAvailable || !GameDataHandler::Instance) return;
  if (LoadedAd == ADS::ADMOB) {
    AdvertService* ads = AdvertService::Instance.get();
    if (!ads || !ads->IsInterstitialLoaded()) {
      LoadedAd = ADS::NONE;
      return;
    }
    ads->ShowInterstitial();
  }
  if (LoadedAd != ADS::LOADING) LoadedAd = ADS::NONE;
}

void PluginManager::OnInterstitialClosed() {
  if (MenuAdHandler_Quillon* launch = MenuAdHandler_Quillon::Instance.get()) launch->OnAdCloseMainThread();
}

engine::Coroutine PluginManager::LevelInterstitial(float delay) {
  // Real time: the results popups stop the game's time.
  co_await engine::WaitForSecondsRealtime(delay);
  ShowInterstialAd();
}

void PluginManager::ShowLevelCompletedInterstitialAd() {
  if (isInternetAvailable) StartCoroutine(LevelInterstitial(Configuration().AdsDelay.LevelCompletedDelay));
  SetReachedPage(Page::LC_page);
}

void PluginManager::ShowPauseToHomeInterstitalAd() {
  if (isInternetAvailable) StartCoroutine(LevelInterstitial(Configuration().AdsDelay.LevelCompletedDelay));
  SetReachedPage(Page::Pause_To_Home);
}

void PluginManager::ShowLevelFailedInterstitialAd() {
  const bool everyOther = ServerDataHandler::Instance && Configuration().isalterAds;
  if (everyOther) engine::Log::Info("Level Failed Ad Called");
  if (!everyOther || LevelFailCount % 2 == 0) {
    if (isInternetAvailable) StartCoroutine(LevelInterstitial(Configuration().AdsDelay.LevelFailedDelay));
    SetReachedPage(Page::LF_page);
  }
  ++LevelFailCount;
}

void PluginManager::ShowRewardedVideoAd() { ShowRewardedVideo(); }

bool PluginManager::ShowRewardedVideo() {
  if (!isInternetAvailable) {
    ShowToast("Network Not Available");
    return false;
  }
  if (LoadedRewardedAd == ADS::NONE || LoadedRewardedAd == ADS::LOADING || LoadedRewardedAd == ADS::NEWREQUEST) {
    ShowToast("Please Wait Ad Loading");
    return false;
  }
  const std::vector<ADS>& sources = RewardedWalk().sources;
  RewardedVideoAdsCount = static_cast<int>(sources.size());
  if (RewardedVideoAdIndex >= RewardedVideoAdsCount) return false;
  bool shown = false;
  if (sources[static_cast<size_t>(RewardedVideoAdIndex)] == ADS::ADMOB)
    if (AdvertService* ads = AdvertService::Instance.get()) {
      ads->ShowRewardedVideo();
      shown = true;
    }
  if (LoadedRewardedAd != ADS::LOADING) LoadedRewardedAd = ADS::NONE;
  return shown;
}

void PluginManager::ShowRewardVideoWithCallback(std::function<void(bool)> callback) {
  RewardSuccessEvent = std::move(callback);
  // A callback whose video never started must not be paid by a later one.
  if (!ShowRewardedVideo()) RewardSuccessEvent = nullptr;
}

void PluginManager::VideoWatchedSuccessfully(bool isRewarded) {
  if (!RewardSuccessEvent) return;
  // Taken first: a callback that shows another video stores that one's callback.
  const std::function<void(bool)> callback = std::move(RewardSuccessEvent);
  RewardSuccessEvent = nullptr;
  callback(isRewarded);
  RequestRewardedVideoAd();
}

void PluginManager::OnRewardedVideoFinished() {
  engine::MainThread::Call([] {
    if (BridgeManager_Quillon* bridge = BridgeManager_Quillon::Instance.get()) bridge->MainThreadOnRewardedFinished();
  });
  VideoWatchedSuccessfully(true);
}

void PluginManager::OnRewardVideoMiddleClosed() {
  if (BridgeManager_Quillon* bridge = BridgeManager_Quillon::Instance.get()) bridge->OnRewardVideoMiddleClosed();
  VideoWatchedSuccessfully(false);
}

void PluginManager::OnNoAdsFound() { DismissLoading(); }

void PluginManager::ShowBanner(BannerType bannerType, AdPosition adPosition) {
  if (!isInternetAvailable) return;
  if (AdvertService* ads = AdvertService::Instance.get()) ads->ShowBanner(bannerType, adPosition);
}

void PluginManager::HideBanner(BannerType bannerType) {
  if (AdvertService* ads = AdvertService::Instance.get()) ads->HideBanner(bannerType);
}

void PluginManager::SetReachedPage(Page page) {
  if (AnalyticsHandler_Quillon* analytics = AnalyticsHandler_Quillon::Instance.get()) analytics->SetReachedPage(page);
}
void PluginManager::SetReachedPage(const std::string& page) {
  if (AnalyticsHandler_Quillon* analytics = AnalyticsHandler_Quillon::Instance.get()) analytics->SetReachedPage(page);
}
void PluginManager::SetReachedPage(Page page, int levelNo) {
  if (AnalyticsHandler_Quillon* analytics = AnalyticsHandler_Quillon::Instance.get())
    analytics->SetReachedPage(page, levelNo);
}
void PluginManager::SetReachedPage(const std::string& page, int levelNo) {
  if (AnalyticsHandler_Quillon* analytics = AnalyticsHandler_Quillon::Instance.get())
    analytics->SetReachedPage(page, levelNo);
}

bool PluginManager::IsRated() const { return engine::Settings::HasKey(GameConstants_Quillon::RATED); }

DateTime PluginManager::CurrentDateTime() const {
  const double since = engine::Time::realtimeSinceStartup() - dateTimeFetchedAt_;
  return currentDateTime + std::chrono::seconds(static_cast<long long>(since));
}

std::optional<DateTime> PluginManager::StringToDateTime(std::string_view text) {
  text = Trim(text);
  const size_t hash = text.find('#');
  if (hash == std::string_view::npos) return std::nullopt;
  const auto date = Numbers(text.substr(0, hash), '-', 3);
  const auto time = Numbers(text.substr(hash + 1), ':', 3);
  if (!date || !time) return std::nullopt;
  using namespace std::chrono;
  const int day = (*date)[0], monthNumber = (*date)[1], yearNumber = (*date)[2];
  const int hour = (*time)[0], minute = (*time)[1], second = (*time)[2];
  if (day < 1 || monthNumber < 1 || yearNumber < 1 || yearNumber > 9999) return std::nullopt;
  const year_month_day ymd{year(yearNumber), month(static_cast<unsigned>(monthNumber)),
                           std::chrono::day(static_cast<unsigned>(day))};
  if (!ymd.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  return local_days(ymd) + hours(hour) + minutes(minute) + seconds(second);
}

void PluginManager::CreateDefaultServerJSON() {
  const std::vector<std::string> promoted = {"com.quillon.trainsim", "com.quillon.busdriver", "com.quillon.cargoship"};
  ::CommonData common;
  common.MenuAd.excludeMenuAds = promoted;
  common.MenuAd.QuillonAd.Landscape_Link = common.MenuAd.QuillonAd.Portrait_Link = "promo/quillon_ad.jpg";
  common.MenuAd.QuillonAd.PackageName = common.MoreGames = promoted.front();
  common.ExitPage.Landscape_Link = common.ExitPage.Portrait_Link = "pages/exit.html";
  common.MiniMoreGames.isEnabled = false;
  common.MiniMoreGames.version = 0;
  common.MiniMoreGames.folderLocation = "promo/allicons/";
  common.MiniMoreGames.miniGamesPkg = promoted;

  ::BaseData base;
  base.InterstitialAdsShowingType = base.RewardedAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
  base.MenuAds = {ADS::ADMOB, ADS::QUILLON};
  base.VideoAds = base.RewardVideoAds = base.InterstitialAds = {ADS::VUNGLE, ADS::UNITY, ADS::ADMOB};
  base.RatePopUp = {false, {3, 7, 10}, "Enjoying Rail Run? Please rate us!", 100, false};
  base.SharePopUp = {{5, 8, 9}, "Share Rail Run with your friends!", 100};
  base.Share = {"share/facebook.html", "share/whatsapp.html", "share/twitter.html"};
  base.AdsDelay = {30.0f, 1.0f, 1.0f};
  engine::Log::Info("CommonData: " + JsonRecord::Write(common).dump());
  engine::Log::Info("BaseData: " + JsonRecord::Write(base).dump());
}
