/*
 * Decides which advert source is asked next, keeps one load slot for interstitials and one for
 * rewarded videos, and starts shows at the game's moments. A request picks an index, marks the
 * slot LOADING and calls AdvertService. The handler answers by writing the source into the slot or
 * by reporting a failure, which moves the walk along the list. A show needs a filled slot and
 * empties it afterwards. The reward callback waits here until the handler reports how the video
 * ended.
 */
#include "services/ads/AdvertPlacement.h"

#include <engine/Component.h>
#include <engine/Log.h>
#include <engine/MainThread.h>
#include <engine/Time.h>

#include "core/RunState.h"
#include "services/ads/AdvertService.h"
#include "services/ads/BridgeManager_Quillon.h"
#include "services/ads/MenuAdHandler_Quillon.h"
#include "services/config/GameDataHandler.h"
#include "services/config/ServerDataHandler.h"

RAILRUN_RUN_STATE(Process, AdvertPlacement::Instance, AdvertPlacement::LevelFailCount,
                  AdvertPlacement::RotationInterstitialAdsPreference, AdvertPlacement::RotationRewardedAdsPreference);

namespace {
// The configuration in use; without one, the defaults (no sources, no delays).
const ::BaseData& Configuration() {
  // Static because a reference to it is returned and must outlive the call.
  static const ::BaseData kNoConfiguration;
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  return config ? config->BaseData : kNoConfiguration;
}
}  // namespace

// The walk is passed by value, yet its slot, index, preference and count write through to this
// object's fields. That lets one set of index rules serve both kinds of advert.
AdvertPlacement::AdWalk AdvertPlacement::InterstitialWalk() {
  const ::BaseData& base = Configuration();
  return {LoadedAd,
          RequestInterstitialIndex,
          RotationInterstitialAdsPreference,
          BackupRotationalInterstitialAdsCountInGame,
          base.InterstitialAdsShowingType,
          base.BackupRotationalInterstitialAdsCount,
          base.InterstitialAds};
}

AdvertPlacement::AdWalk AdvertPlacement::RewardedWalk() {
  const ::BaseData& base = Configuration();
  return {LoadedRewardedAd,
          RewardedVideoAdIndex,
          RotationRewardedAdsPreference,
          BackupRotationalRewardedAdsCountInGame,
          base.RewardedAdsShowingType,
          base.BackupRotationalRewardedAdsCount,
          base.RewardVideoAds};
}

// Picks where a new round starts. NORMAL starts at 0; ROTATIONAL moves one source further each
// time; BACKUP_ROTATIONAL rotates among the first backupCount sources, so with 3 of 5 the starts
// run 0, 1, 2, 0. An empty list yields 0, which the request methods then reject.
int AdvertPlacement::NextRequestIndex(AdWalk walk) {
  if (walk.type == ADSHOWINGTYPE::NORMAL) return 0;
  ++walk.preference;
  if (walk.type == ADSHOWINGTYPE::BACKUP_ROTATIONAL) {
    walk.countInGame = 1;
    if (walk.preference >= walk.backupCount) walk.preference = 0;
  }
  if (walk.preference >= static_cast<int>(walk.sources.size())) walk.preference = 0;
  return walk.preference;
}

// Picks the source after a failed one; wrapped reports that the list has been gone through. In
// BACKUP_ROTATIONAL, c counts the sources tried this round: the rotating ones come first, then the
// backups. With 5 sources, b = 3 and a start at 1, the order is 1, 2, 0, 3, 4. After 2 fails, k +
// 1 is 3 and c is 2, so it returns to 0; after 0 fails, c is 3, so it jumps to 3.
int AdvertPlacement::IndexAfterFailure(AdWalk walk, bool& wrapped) {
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

void AdvertPlacement::RequestInterstitial() { RequestInterstitialAt(NextRequestIndex(InterstitialWalk())); }

// Does nothing while the slot is LOADING or filled, so there is one interstitial request at a
// time.
void AdvertPlacement::RequestInterstitialAt(int k) {
  AdWalk walk = InterstitialWalk();
  for (int restarts = 0; walk.slot == ADS::NONE || walk.slot == ADS::NEWREQUEST; ++restarts) {
    walk.slot = ADS::LOADING;
    if (k >= static_cast<int>(walk.sources.size())) {
      // Reopens the slot, since LOADING would turn away later requests.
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
        // NEWREQUEST keeps the loop going for a second pass from source 0; if that one cannot be
        // requested either, restarts is 1 and the slot ends at NONE.
        walk.slot = ADS::NEWREQUEST;
        walk.index = k = 0;
    }
  }
}

void AdvertPlacement::RequestRewardedVideoAd() { RequestRewardedAt(NextRequestIndex(RewardedWalk())); }

// Unlike the interstitial version, this checks the connection itself and does not start over at
// the top of the list.
void AdvertPlacement::RequestRewardedAt(int k) {
  AdWalk walk = RewardedWalk();
  if (!internetAvailable() || (walk.slot != ADS::NONE && walk.slot != ADS::NEWREQUEST)) return;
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

void AdvertPlacement::InterstitialRequestFailed(bool heldBack) {
  AdWalk walk = InterstitialWalk();
  // The slot is still LOADING from the failed request; without this change the next one would be
  // refused.
  walk.slot = ADS::NEWREQUEST;
  bool wrapped = false;
  const int next = IndexAfterFailure(walk, wrapped);
  // A request held back by the delay asks again without a pause, since no source has failed. With
  // a single source every real failure wraps, so each retry waits.
  if (wrapped && !heldBack)
    carrier().StartCoroutine(RetryAfterPause(false, next));
  else
    RequestInterstitialAt(next);
}

void AdvertPlacement::RewardedRequestFailed() {
  AdWalk walk = RewardedWalk();
  walk.slot = ADS::NEWREQUEST;
  bool wrapped = false;
  const int next = IndexAfterFailure(walk, wrapped);
  if (wrapped)
    carrier().StartCoroutine(RetryAfterPause(true, next));
  else
    RequestRewardedAt(next);
}

// The slot stays NEWREQUEST during the pause. If another request takes it meanwhile, this retry
// finds it occupied and does nothing.
engine::Coroutine AdvertPlacement::RetryAfterPause(bool rewarded, int index) {
  // Every source has failed in turn; asking again at once would only fail again.
  co_await engine::WaitForSecondsRealtime(kRetryPauseSeconds);
  if (rewarded)
    RequestRewardedAt(index);
  else
    RequestInterstitialAt(index);
}

void AdvertPlacement::ShowInterstialAd() {
  if (!internetAvailable() || !GameDataHandler::Instance) return;
  if (LoadedAd == ADS::ADMOB) {
    AdvertService* ads = AdvertService::Instance.get();
    if (!ads || !ads->IsInterstitialLoaded()) {
      // The slot claims an advert that the handler no longer has; NONE lets a new request through.
      LoadedAd = ADS::NONE;
      return;
    }
    ads->ShowInterstitial();
  }
  // LOADING is kept, so a request begun during the show call is not forgotten.
  if (LoadedAd != ADS::LOADING) LoadedAd = ADS::NONE;
}

void AdvertPlacement::OnInterstitialClosed() {
  if (MenuAdHandler_Quillon* launch = MenuAdHandler_Quillon::Instance.get()) launch->OnAdCloseMainThread();
}

engine::Coroutine AdvertPlacement::LevelInterstitial(float delay) {
  // Real time: the results popups stop the game's time.
  co_await engine::WaitForSecondsRealtime(delay);
  ShowInterstialAd();
}

void AdvertPlacement::ShowLevelCompletedInterstitialAd() {
  if (internetAvailable()) carrier().StartCoroutine(LevelInterstitial(Configuration().AdsDelay.LevelCompletedDelay));
  SetReachedPage(Page::LC_page);
}

void AdvertPlacement::ShowPauseToHomeInterstitalAd() {
  if (internetAvailable()) carrier().StartCoroutine(LevelInterstitial(Configuration().AdsDelay.LevelCompletedDelay));
  SetReachedPage(Page::Pause_To_Home);
}

// With isalterAds on, even values of LevelFailCount bring an advert and the page report, odd
// values neither: 0 yes, 1 no, 2 yes. The count also rises while the setting is off.
void AdvertPlacement::ShowLevelFailedInterstitialAd() {
  const bool everyOther = ServerDataHandler::Instance && Configuration().isalterAds;
  if (everyOther) engine::Log::Info("Level Failed Ad Called");
  if (!everyOther || LevelFailCount % 2 == 0) {
    if (internetAvailable()) carrier().StartCoroutine(LevelInterstitial(Configuration().AdsDelay.LevelFailedDelay));
    SetReachedPage(Page::LF_page);
  }
  ++LevelFailCount;
}

void AdvertPlacement::ShowRewardedVideoAd() { ShowRewardedVideo(); }

// Returns true when the video was handed to the handler, not when it was watched; that outcome
// arrives later through VideoWatchedSuccessfully.
bool AdvertPlacement::ShowRewardedVideo() {
  if (!internetAvailable()) {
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

// The callback is stored before the show so that an immediate answer finds it. One still waiting
// from an earlier call is replaced without being called.
void AdvertPlacement::ShowRewardVideoWithCallback(std::function<void(bool)> callback) {
  RewardSuccessEvent = std::move(callback);
  // A callback whose video never started must not be paid by a later one.
  if (!ShowRewardedVideo()) RewardSuccessEvent = nullptr;
}

// Each stored callback is answered once. Without one this returns early and requests no new video.
void AdvertPlacement::VideoWatchedSuccessfully(bool isRewarded) {
  if (!RewardSuccessEvent) return;
  // Taken first: a callback that shows another video stores that one's callback.
  const std::function<void(bool)> callback = std::move(RewardSuccessEvent);
  RewardSuccessEvent = nullptr;
  callback(isRewarded);
  RequestRewardedVideoAd();
}

void AdvertPlacement::OnRewardedVideoFinished() {
  engine::MainThread::Call([] {
    if (BridgeManager_Quillon* bridge = BridgeManager_Quillon::Instance.get()) bridge->MainThreadOnRewardedFinished();
  });
  VideoWatchedSuccessfully(true);
}

void AdvertPlacement::OnRewardVideoMiddleClosed() {
  if (BridgeManager_Quillon* bridge = BridgeManager_Quillon::Instance.get()) bridge->OnRewardVideoMiddleClosed();
  VideoWatchedSuccessfully(false);
}

void AdvertPlacement::ShowBanner(BannerType bannerType, AdPosition adPosition) {
  if (!internetAvailable()) return;
  if (AdvertService* ads = AdvertService::Instance.get()) ads->ShowBanner(bannerType, adPosition);
}

// Makes no connectivity check, unlike ShowBanner, because removing a banner needs no network.
void AdvertPlacement::HideBanner(BannerType bannerType) {
  if (AdvertService* ads = AdvertService::Instance.get()) ads->HideBanner(bannerType);
}
