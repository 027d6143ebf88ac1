/*
 * Carries advert requests and shows to the advertising SDK and brings its answers back into the
 * load slots of AdvertPlacement. Awake registers the component as the advert service; Start
 * creates the SDK first, then the adverts made from it. A request sets its loaded and failed
 * events before calling Load, and a show sets its events before calling Show, so an immediate
 * answer is not missed. Answers cross to the main thread through MainThread::Call and are ignored
 * once the handler is gone. Banners take a shorter path: they are created, shown and hidden
 * without events.
 */
#include "services/ads/AdmobHandler_Quillon.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/MainThread.h>
#include <engine/SceneManager.h>

#include "core/RunState.h"
#include "services/StartUpState.h"
#include "services/ads/AdCounters.h"
#include "services/ads/AdvertPlacement.h"
#include "services/ads/AdvertisingSdk.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/config/ServerDataHandler.h"

ENGINE_REGISTER_COMPONENT(AdmobHandler_Quillon);
RAILRUN_RUN_STATE(Process, AdmobHandler_Quillon::Instance);

namespace {

bool InFirstScene() { return engine::SceneManager::GetActiveScene().buildIndex == 0; }

// An SDK event, run on the main thread while the handler lives.
template <class F>
std::function<void()> OnMain(engine::Ref<AdmobHandler_Quillon> self, F handle) {
  // The inner lambda takes its own copies of self and handle, because handle may clear the very
  // event that holds the outer one.
  return [self, handle] {
    engine::MainThread::Call([self, handle] {
      if (AdmobHandler_Quillon* handler = self.get()) handle(*handler);
    });
  };
}

}  // namespace

AdmobHandler_Quillon::AdmobHandler_Quillon() = default;

// Defined here rather than in the header, which only forward-declares the SDK types; destroying
// their unique_ptr members needs the complete types.
AdmobHandler_Quillon::~AdmobHandler_Quillon() = default;

void AdmobHandler_Quillon::Awake() {
  Instance = this;
  AdvertService::Instance.Set(*this, *this);
}

void AdmobHandler_Quillon::Start() {
  sdk_ = AdvertisingSdk::Create();
  sdk_->Initialize({});
  interstitial = sdk_->CreateInterstitial(InterstitialAdID);
  rewardBasedVideo = sdk_->CreateRewarded(rewardedVideoAdID);
  const engine::Ref<AdmobHandler_Quillon> self(this);
  sdk_->appStateChanged = [self](bool foreground) {
    engine::MainThread::Call([self, foreground] {
      if (AdmobHandler_Quillon* handler = self.get()) handler->OnAppStateChanged(foreground);
    });
  };
  StartCoroutine(LoadAppOpenOnceOnline());
}

// internetAvailable reads false until the connectivity check has answered, so asking earlier would
// drop the app-open advert for good. The wait also ends when there is no StartUpState, and then
// nothing is loaded.
engine::Coroutine AdmobHandler_Quillon::LoadAppOpenOnceOnline() {
  co_await engine::WaitUntil([] {
    const StartUpState* startUp = StartUpState::Instance.get();
    return !startUp || startUp->connectivityChecked();
  });
  const StartUpState* startUp = StartUpState::Instance.get();
  AppOpenAdManager* appOpen = AppOpenAdManager::Instance.get();
  if (!startUp || !startUp->internetAvailable() || !appOpen) co_return;
  appOpen->appOpenAdId = AppOpenAdId;
  appOpen->LoadAd(*sdk_);
}

void AdmobHandler_Quillon::Update() {
  if (sdk_) sdk_->Update();
}

// The adverts are released here because sdk_ is declared after them: members are destroyed in
// reverse order, so sdk_ would otherwise go first. The app-open advert was loaded through the same
// SDK but belongs to AppOpenAdManager, so it is dropped here as well.
void AdmobHandler_Quillon::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
  if (AppOpenAdManager* appOpen = AppOpenAdManager::Instance.get()) appOpen->ad.reset();
  interstitial.reset();
  rewardBasedVideo.reset();
  bannerView.reset();
  MiniBannerView.reset();
  AdaptiveBannerView.reset();
}

void AdmobHandler_Quillon::OnApplicationPause(bool paused) {
  if (sdk_) sdk_->OnApplicationPause(paused);
}

void AdmobHandler_Quillon::OnAppStateChanged(bool foreground) {
  engine::Log::Info(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
  if (!foreground) return;
  if (AppOpenAdManager* appOpen = AppOpenAdManager::Instance.get()) appOpen->ShowAdIfAvailable();
}

void AdmobHandler_Quillon::RequestInterstitial(RequestPage page) { StartCoroutine(InterstitialRequest(page)); }

engine::Coroutine AdmobHandler_Quillon::InterstitialRequest(RequestPage page) {
  // Breaks a recursion: a held-back request calls InterstitialRequestFailed(true), which may ask
  // this handler again at once. Without the frame between them, a list holding just ADMOB would
  // loop within one call.
  co_await engine::NextFrame();
  const StartUpState* startUp = StartUpState::Instance.get();
  AdvertPlacement* placement = AdvertPlacement::Instance.get();
  if (!startUp || !startUp->internetAvailable() || !placement || !interstitial) co_return;
  if (page == RequestPage::Game_Page) {
    const ServerDataHandler* config = ServerDataHandler::Instance.get();
    const float delay = config ? config->BaseData.AdsDelay.AdToAdDelay : 0.0f;
    // The comparison is strict: with a delay of 30, a lastShown of 30 is still held back and 30.1
    // passes. Menu requests skip this test.
    if (placement->lastShown <= delay) {
      // Asked again every frame until the delay has passed; said once.
      if (!inDelay_) engine::Log::Info("Admob Request Still In Delay Time");
      inDelay_ = true;
      placement->InterstitialRequestFailed(true);
      co_return;
    }
    inDelay_ = false;
    if (interstitial->IsLoaded()) {
      engine::Log::Info("Admob Request Loaded");
      placement->LoadedAd = ADS::ADMOB;
      co_return;
    }
  } else if (interstitial->IsLoaded()) {
    // A menu request that finds an advert ready leaves the slot and the count of answered requests
    // as they are.
    co_return;
  }
  const engine::Ref<AdmobHandler_Quillon> self(this);
  // Clears both events, since a request gets one answer, loaded or failed.
  const auto unsubscribe = [](AdmobHandler_Quillon& handler) {
    handler.interstitial->events.loaded = nullptr;
    handler.interstitial->events.failedToLoad = nullptr;
  };
  interstitial->events.loaded = OnMain(self, [unsubscribe, page](AdmobHandler_Quillon& handler) {
    unsubscribe(handler);
    // The comparison adds 1 for a menu request and 0 for a game request.
    handler.menuRequestsAnswered_ += page == RequestPage::Menu_Page;
    AdvertPlacement* placement = AdvertPlacement::Instance.get();
    if (!placement) return;
    // In the first scene either answer, loaded or failed, reports initialization, so whoever waits
    // for it is not held up by a failed load.
    if (InFirstScene()) {
      handler.isIntialized = true;
      placement->OnAdmobInitialized();
    }
    // The delay between adverts is therefore measured from the moment one loads, not from its
    // showing.
    placement->lastShown = 0.0f;
    engine::Log::Info("Admob Request Loaded");
    placement->LoadedAd = ADS::ADMOB;
  });
  // This event passes an error text that OnMain's function does not take, hence the wrapper that
  // builds that function and calls it on the spot.
  interstitial->events.failedToLoad = [self, unsubscribe, page](const std::string&) {
    OnMain(self, [unsubscribe, page](AdmobHandler_Quillon& handler) {
      unsubscribe(handler);
      handler.menuRequestsAnswered_ += page == RequestPage::Menu_Page;
      engine::Log::Info("Admob Request Failed");
      AdvertPlacement* placement = AdvertPlacement::Instance.get();
      if (!placement) return;
      if (InFirstScene()) {
        handler.isIntialized = true;
        placement->OnAdmobInitialized();
        // No InterstitialRequestFailed here: a failure in the first scene does not move on to the
        // next source.
        return;
      }
      placement->InterstitialRequestFailed();
    })();
  };
  interstitial->Load();
}

bool AdmobHandler_Quillon::IsInterstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }

void AdmobHandler_Quillon::ShowInterstitial() {
  if (!interstitial) return;
  const engine::Ref<AdmobHandler_Quillon> self(this);
  // Clears itself when it runs, so one show is counted once; the next show sets it again.
  interstitial->events.presented = OnMain(self, [](AdmobHandler_Quillon& handler) {
    handler.interstitial->events.presented = nullptr;
    AdCounters::Shown("interstitial");
  });
  interstitial->events.closed = OnMain(self, [](AdmobHandler_Quillon& handler) {
    handler.interstitial->events.closed = nullptr;
    if (AdvertPlacement* placement = AdvertPlacement::Instance.get()) placement->OnInterstitialClosed();
  });
  interstitial->Show();
}

void AdmobHandler_Quillon::RequestRewardedVideo() {
  if (!rewardBasedVideo) return;
  AdvertPlacement* placement = AdvertPlacement::Instance.get();
  // A video still in stock answers the request directly, without another Load.
  if (rewardBasedVideo->IsLoaded()) {
    engine::Log::Info("Admob Rewarded Video Request Loaded");
    if (placement) placement->LoadedRewardedAd = ADS::ADMOB;
    return;
  }
  const engine::Ref<AdmobHandler_Quillon> self(this);
  const auto unsubscribe = [](AdmobHandler_Quillon& handler) {
    handler.rewardBasedVideo->events.loaded = nullptr;
    handler.rewardBasedVideo->events.failedToLoad = nullptr;
  };
  rewardBasedVideo->events.loaded = OnMain(self, [unsubscribe](AdmobHandler_Quillon& handler) {
    unsubscribe(handler);
    engine::Log::Info("Admob Rewarded Video Request Loaded");
    if (AdvertPlacement* placement = AdvertPlacement::Instance.get()) placement->LoadedRewardedAd = ADS::ADMOB;
  });
  rewardBasedVideo->events.failedToLoad = [self, unsubscribe](const std::string&) {
    OnMain(self, [unsubscribe](AdmobHandler_Quillon& handler) {
      unsubscribe(handler);
      engine::Log::Info("Admob Rewarded Video Request Failed");
      // Lets AdvertPlacement move to the next source, or pause when the whole list has failed.
      if (AdvertPlacement* placement = AdvertPlacement::Instance.get()) placement->RewardedRequestFailed();
    })();
  };
  rewardBasedVideo->Load();
}

void AdmobHandler_Quillon::ShowRewardedVideo() {
  if (!rewardBasedVideo) return;
  // Each show is answered once: by its reward or by its closing, whichever comes first.
  const int show = rewardedShow_ = ++lastRewardedShow_;
  const engine::Ref<AdmobHandler_Quillon> self(this);
  // Returns true for the first answer to this show and false for later ones. Say show 1 earns its
  // reward: rewardedShow_ goes from 1 to 0, and a closing already queued finds 0 instead of 1 and
  // is dropped. If show 2 has started by then, it finds 2 and is dropped too. Numbering starts at
  // 1, which leaves 0 free to mean none.
  const auto settle = [show](AdmobHandler_Quillon& handler) {
    if (handler.rewardedShow_ != show) return false;
    handler.rewardedShow_ = 0;
    handler.rewardBasedVideo->events.earnedReward = nullptr;
    handler.rewardBasedVideo->events.closed = nullptr;
    return true;
  };
  rewardBasedVideo->events.presented = OnMain(self, [](AdmobHandler_Quillon& handler) {
    handler.rewardBasedVideo->events.presented = nullptr;
    AdCounters::Shown("rewarded");
  });
  rewardBasedVideo->events.earnedReward = OnMain(self, [settle](AdmobHandler_Quillon& handler) {
    if (!settle(handler)) return;
    if (AdvertPlacement* placement = AdvertPlacement::Instance.get()) placement->OnRewardedVideoFinished();
  });
  rewardBasedVideo->events.closed = OnMain(self, [settle](AdmobHandler_Quillon& handler) {
    if (!settle(handler)) return;
    AdvertPlacement* placement = AdvertPlacement::Instance.get();
    if (!placement) return;
    // The slot must be NONE before the new request, because RequestRewardedAt turns away a slot
    // that is LOADING or filled. Reaching this point means no reward came first, so the caller is
    // then told the video was closed early.
    placement->LoadedRewardedAd = ADS::NONE;
    placement->RequestRewardedVideoAd();
    placement->OnRewardVideoMiddleClosed();
  });
  // settle does not clear this event; a late call is stopped by its show number instead. The
  // waiting callback gets false directly, without the notice to BridgeManager_Quillon that an
  // early closing sends.
  rewardBasedVideo->events.failedToPresent = [self, settle](const std::string& reason) {
    engine::MainThread::Call(
        [self, settle](const std::string& why) {
          AdmobHandler_Quillon* handler = self.get();
          if (!handler || !settle(*handler)) return;
          engine::Log::Warning("The rewarded video could not be shown: " + why);
          if (AdvertPlacement* placement = AdvertPlacement::Instance.get()) {
            placement->LoadedRewardedAd = ADS::NONE;
            placement->RequestRewardedVideoAd();
            placement->VideoWatchedSuccessfully(false);
          }
        },
        reason);
  };
  rewardBasedVideo->Show();
}

// Returns a reference to the owning pointer, so ShowBanner can replace the banner in place, and
// points previous at the position remembered for that type. The adaptive case leaves the switch to
// share the final return, which also covers values outside the enumeration.
std::unique_ptr<BannerAd>& AdmobHandler_Quillon::BannerOf(BannerType type, AdPosition*& previous) {
  switch (type) {
    case BannerType::Banner:
      previous = &PreviousBannerViewAdPosition;
      return bannerView;
    case BannerType::MiniBanner:
      previous = &PreviousMiniBannerViewAdPosition;
      return MiniBannerView;
    case BannerType::AdaptiveBanner:
      break;
  }
  previous = &PreviousAdapterBannerViewAdPosition;
  return AdaptiveBannerView;
}

void AdmobHandler_Quillon::ShowBanner(BannerType type, AdPosition position) {
  const StartUpState* startUp = StartUpState::Instance.get();
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  if (!sdk_ || !startUp || !startUp->internetAvailable() || !config) return;
  const BaseData& base = config->BaseData;
  const bool allowed = type == BannerType::Banner       ? base.isBannerAdAvailable
                       : type == BannerType::MiniBanner ? base.isMiniBannerAdAvailable
                                                        : base.isAdaptiveBannerAdAvailable;
  if (!allowed) return;
  AdPosition* previous = nullptr;
  std::unique_ptr<BannerAd>& banner = BannerOf(type, previous);
  // The position is given at creation, so moving a banner means building and loading a new one. A
  // banner shown at Bottom and then asked for at Top is replaced; asked for at Top again, it is
  // simply shown. The initial Bottom in previous does no harm, as a missing banner is tested
  // first.
  if (!banner || *previous != position) {
    banner = sdk_->CreateBanner(BannerAdId, type, position);
    banner->Load();
    *previous = position;
  }
  banner->Show();
  // Counts calls that reach Show, so showing a visible banner again adds one more.
  AdCounters::Shown("banner");
}

void AdmobHandler_Quillon::HideBanner(BannerType type) {
  AdPosition* previous = nullptr;
  // The banner is hidden but kept, so the next show at the same position needs no load.
  if (std::unique_ptr<BannerAd>& banner = BannerOf(type, previous)) banner->Hide();
}
