/*
 * Runs the step between the end of start-up and the game: it walks the configured MenuAds, shows
 * at most one advert and then opens the next scene. Begin starts the walk, LoadAd hands a source
 * to its coroutine, and an interstitial that cannot be shown comes back through NextSource. After
 * an interstitial the way on is OnAdCloseMainThread; after the in-house picture it is Close. The
 * routes meet in LoadGameScene, which acts once, so a late or repeated call opens nothing twice.
 */
#include "services/ads/MenuAdHandler_Quillon.h"

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/SceneManager.h>
#include <engine/Time.h>
#include <engine/web/Browser.h>
#include <engine/web/Url.h>

#include <algorithm>
#include <filesystem>

#include "core/RunState.h"
#include "services/FacadeRequests.h"
#include "services/StartUpState.h"
#include "services/ads/AdCounters.h"
#include "services/ads/AdmobHandler_Quillon.h"
#include "services/ads/AdvertPlacement.h"
#include "services/bridge/CallMethod.h"
#include "services/bridge/QuillonLibHandler_Quillon.h"
#include "services/bridge/StackManager.h"
#include "services/config/GameDataHandler.h"
#include "services/config/MakerServer.h"
#include "services/config/ServerDataHandler.h"
#include "services/promotion/QuillonAdHandler_Quillon.h"

ENGINE_REGISTER_COMPONENT(MenuAdHandler_Quillon);
RAILRUN_RUN_STATE(Process, MenuAdHandler_Quillon::Instance, MenuAdHandler_Quillon::isAdLoaded);

void MenuAdHandler_Quillon::Awake() { Instance = this; }

void MenuAdHandler_Quillon::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

bool MenuAdHandler_Quillon::CallMethod(std::string_view method) {
  return Dispatch<MenuAdHandler_Quillon>(method, {{"OnAdClick", &MenuAdHandler_Quillon::OnAdClick},
                                                  {"Close", &MenuAdHandler_Quillon::Close},
                                                  {"Share", &MenuAdHandler_Quillon::Share}});
}

namespace {

// The real time a wait of `seconds` ends at: never past start-up's deadline.
double WaitEnd(double seconds) {
  // At 20 s of real time a wait of 8 s would end at 28 s; with the deadline at 25 s it ends at 25
  // s. Once the deadline has passed, the returned time is already behind, so a wait ends at its
  // first check.
  const double end = engine::Time::realtimeSinceStartup() + seconds;
  const StartUpState* startUp = StartUpState::Instance.get();
  return startUp ? std::min(end, startUp->startupDeadline()) : end;
}

}  // namespace

void MenuAdHandler_Quillon::Begin() {
  if (begun_) return;
  // Set before the walk starts, so a second call cannot start another walk beside it.
  begun_ = true;
  // The desktop can reach the network when it has a server to reach.
  if (!MakerServer::Address().empty())
    LoadMenuAd();
  else
    LoadGameScene();
}

void MenuAdHandler_Quillon::LoadMenuAd() {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  const auto& excluded = config ? config->CommonData.MenuAd.excludeMenuAds : std::vector<std::string>{};
  const bool listed = std::find(excluded.begin(), excluded.end(), engine::Application::identifier()) != excluded.end();
  const bool admobFirst = config && !config->BaseData.MenuAds.empty() && config->BaseData.MenuAds[0] == ADS::ADMOB;
  // An ADMOB in first place starts the walk even for an excluded game: {ADMOB, QUILLON} is walked,
  // {QUILLON, ADMOB} goes straight to the game. Both sides of the condition imply a config, which
  // the next line dereferences.
  if ((config && !listed && !isAdLoaded) || admobFirst) {
    TotalAdsCount = static_cast<int>(config->BaseData.MenuAds.size());
    LoadAd(PresentAdIndex);
    return;
  }
  ReloadLocalData();
  LoadGameScene();
}

void MenuAdHandler_Quillon::LoadAd(int index) {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  // The conditional yields a temporary that the reference keeps alive, so a missing config simply
  // gives an empty list. The loop checks the real size beside TotalAdsCount, because that count
  // was taken earlier, in LoadMenuAd, and the list is read anew on each call.
  const auto& sources = config ? config->BaseData.MenuAds : std::vector<ADS>{};
  // Sources without a handler are passed over here, not by calling back: a document may list thousands.
  for (PresentAdIndex = index; PresentAdIndex < TotalAdsCount && static_cast<size_t>(PresentAdIndex) < sources.size();
       ++PresentAdIndex) {
    switch (sources[static_cast<size_t>(PresentAdIndex)]) {
      // NONE ends the walk rather than being passed over: in {NONE, ADMOB} the second entry is
      // never tried.
      case ADS::NONE:
        LoadGameScene();
        return;
      case ADS::ADMOB:
        StartCoroutine(LaunchInterstitial());
        return;
      case ADS::QUILLON:
        isAdLoaded = true;
        StartCoroutine(InHouseAdvert());
        return;
      default:
        break;
    }
  }
  LoadGameScene();  // no source left: start-up goes on
}

// LoadAd returned with PresentAdIndex still on the source that failed, so adding one moves past
// it: after a failure at 1 the walk goes on at 2.
void MenuAdHandler_Quillon::NextSource() { LoadAd(PresentAdIndex + 1); }

engine::Coroutine MenuAdHandler_Quillon::LaunchInterstitial() {
  const StartUpState* startUp = StartUpState::Instance.get();
  AdvertPlacement* placement = AdvertPlacement::Instance.get();
  AdmobHandler_Quillon* admob = AdmobHandler_Quillon::Instance.get();
  // Without one of these parts or a connection no answer could be expected, so the next source
  // gets its turn with no wait.
  if (!startUp || !placement || !admob || !startUp->internetAvailable()) {
    NextSource();
    co_return;
  }
  // Nothing asks for an interstitial before the menu but the launch advert itself.
  if (placement->LoadedAd != ADS::ADMOB) {
    // Read before the request, so that an answer arriving at once still counts: with 3 answered
    // before, the wait ends when the handler reports 4.
    const int answered = admob->menuRequestsAnswered();
    admob->RequestInterstitial(RequestPage::Menu_Page);
    const double until = WaitEnd(kInterstitialWaitSeconds);
    // Ends on an answer of either kind, a loaded advert, the time limit or the loss of the
    // handler. The handler is looked up at each check because it may be destroyed while the
    // coroutine sleeps.
    co_await engine::WaitUntil([answered, until] {
      const AdmobHandler_Quillon* handler = AdmobHandler_Quillon::Instance.get();
      return !handler || handler->menuRequestsAnswered() > answered || handler->IsInterstitialLoaded() ||
             engine::Time::realtimeSinceStartup() > until;
    });
    // The pointer taken before the wait may be stale by now.
    placement = AdvertPlacement::Instance.get();
    if (placement && AdmobHandler_Quillon::Instance && AdmobHandler_Quillon::Instance->IsInterstitialLoaded())
      placement->LoadedAd = ADS::ADMOB;
  }
  if (!placement || placement->LoadedAd != ADS::ADMOB) {
    NextSource();
    co_return;
  }
  // Set before the show, so a close that follows immediately is still recognised by
  // OnAdCloseMainThread and start-up goes on.
  waitingForInterstitial_ = true;
  isAdLoaded = true;
  placement->ShowInterstialAd();
}

void MenuAdHandler_Quillon::OnAdCloseMainThread() {
  if (!waitingForInterstitial_) return;  // closing an interstitial anywhere else opens nothing
  waitingForInterstitial_ = false;
  LoadGameScene();
}

engine::Coroutine MenuAdHandler_Quillon::InHouseAdvert() {
  // A download of today's picture may still be under way; it gets a few seconds.
  const double until = WaitEnd(kPictureWaitSeconds);
  co_await engine::WaitUntil([until] {
    const QuillonAdHandler_Quillon* promotion = QuillonAdHandler_Quillon::Instance.get();
    return !promotion || !promotion->downloading() || engine::Time::realtimeSinceStartup() > until;
  });
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  const std::string package = config ? config->CommonData.MenuAd.QuillonAd.PackageName : std::string();
  const QuillonLibHandler_Quillon* bridge = QuillonLibHandler_Quillon::Instance.get();
  const std::string file = engine::Application::persistentDataPath() + "/quillon_ad.jpg";
  // With an error code, exists does not throw: a file that cannot be examined counts as missing,
  // and the game opens without an advert.
  std::error_code missing;
  if (!std::filesystem::exists(file, missing) || (bridge && bridge->IsGameAlreadyInstalled(package))) {
    ReloadLocalData();
    LoadGameScene();
    co_return;
  }
  menuAdTexture = engine::Texture::ReadFile(file);
  engine::Image* picture = menuAd.get();
  engine::Object* panel = MenuAd.get();
  if (!menuAdTexture || !picture || !panel) {
    engine::Log::Warning("The in-house advert " + file + " cannot be shown; going on to the game");
    ReloadLocalData();
    LoadGameScene();
    co_return;
  }
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = menuAdTexture;
  picture->sprite = sprite;
  panel->SetActive(true);
  AdCounters::Shown("inHouse");
  if (StackManager* stack = StackManager::Instance.get()) {
    callMethod_ = std::make_shared<::CallMethod>();
    // The Ref turns a call made after the component is gone into nothing.
    callMethod_->fun = [self = engine::Ref<MenuAdHandler_Quillon>(this)] {
      if (MenuAdHandler_Quillon* handler = self.get()) handler->Close();
    };
    stack->Push(callMethod_);
  }
}

void MenuAdHandler_Quillon::OnAdClick() {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  if (!config) return;
  engine::Browser::Open("market://details?id=" + engine::Url::Encode(config->CommonData.MenuAd.QuillonAd.PackageName));
}

void MenuAdHandler_Quillon::Close() {
  ReloadLocalData();
  LoadGameScene();
  DisableMenuAd();
}

void MenuAdHandler_Quillon::DisableMenuAd() {
  if (engine::Object* panel = MenuAd.get()) panel->SetActive(false);
  // The entry leaves the stack with the panel, so the stack does not keep a Close for an advert
  // that is no longer on screen. callMethod_ is null when no panel was opened or there was no
  // stack.
  if (StackManager* stack = StackManager::Instance.get(); stack && callMethod_) stack->Remove(callMethod_.get());
  callMethod_.reset();
}

void MenuAdHandler_Quillon::OnApplicationPause(bool paused) {
  // Back from the store page the in-house advert opened.
  const engine::Object* panel = MenuAd.get();
  // The panel check limits this to the in-house advert; otherwise a return from the background
  // during the interstitial wait would end the launch step early. Close hides the panel, so later
  // returns do nothing.
  if (!paused && panel && panel->activeSelf()) Close();
}

void MenuAdHandler_Quillon::LoadGameScene() {
  if (finished_) return;
  // Set before LoadNextScene is called, so finished() is already true inside that call and a call
  // back into this method returns at once.
  finished_ = true;
  StartUpState* startUp = StartUpState::Instance.get();
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  const GameDataHandler* data = GameDataHandler::Instance.get();
  // Any difference between the configured and the saved version starts the download, a lower
  // configured one too.
  if (startUp && startUp->internetAvailable() && config && data && data->GameData &&
      config->CommonData.MiniMoreGames.version != data->GameData->miniMoregamesVersion)
    if (QuillonAdHandler_Quillon* promotion = QuillonAdHandler_Quillon::Instance.get())
      promotion->DownloadMiniMoreGames();
  if (startUp) startUp->LoadNextScene();
}

void MenuAdHandler_Quillon::ShowInterstitial() {
  if (AdvertPlacement* placement = AdvertPlacement::Instance.get()) placement->ShowLevelCompletedInterstitialAd();
}

void MenuAdHandler_Quillon::ShowRewardedVideo() {
  if (AdvertPlacement* placement = AdvertPlacement::Instance.get()) placement->ShowRewardedVideoAd();
}

void MenuAdHandler_Quillon::RequestInterstitial() {
  if (AdvertPlacement* placement = AdvertPlacement::Instance.get()) placement->RequestInterstitial();
}

void MenuAdHandler_Quillon::Share() {
  if (FacadeRequests* requests = FacadeRequests::Instance.get()) requests->NativeShare(NativeShare::COMMON);
}

// The argument is not used: the sequence waits one frame and opens the game.
void MenuAdHandler_Quillon::Download(const std::string&) { StartCoroutine(DownloadSequence()); }

engine::Coroutine MenuAdHandler_Quillon::DownloadSequence() {
  co_await engine::NextFrame();
  LoadGameScene();
}

void MenuAdHandler_Quillon::GooglePlayGamesMainThread() {
  ReloadLocalData();
  LoadGameScene();
}

void MenuAdHandler_Quillon::ReloadLocalData() {
  if (GameDataHandler* data = GameDataHandler::Instance.get()) data->NoInternetLoadGameData();
}

void MenuAdHandler_Quillon::loadScene(const std::string& name) { StartCoroutine(LoadingScreen(name)); }

// The name is taken by value because the coroutine goes on after the caller has returned; a
// reference could dangle after the first co_await.
engine::Coroutine MenuAdHandler_Quillon::LoadingScreen(std::string name) {
  co_await engine::NextFrame();
  const std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(name);
  if (!load) co_return;
  while (!load->isDone()) {
    const float progress = load->progress();
    if (engine::Image* bar = progressBar.get()) bar->fillAmount = progress;
    // The percentage is cut, not rounded: 0.456 shows as 45%. The loop stops once the load is
    // done, so the last text may stay below 100%.
    if (engine::Text* text = progressText.get())
      text->text = "Loading..." + std::to_string(static_cast<int>(progress * 100)) + "%";
    co_await engine::NextFrame();
  }
}
