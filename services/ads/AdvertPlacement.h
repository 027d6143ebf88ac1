#pragma once
#include <engine/Coroutine.h>

#include <functional>
#include <string>
#include <vector>

#include "services/ServiceEnums.h"
#include "services/ServiceSlot.h"

namespace engine {
class Component;
}

// The advert state that the facade keeps and the walks over the configured advert lists:
// which source is being requested, whether an interstitial or a rewarded video is ready, and
// which source comes next after a failure. The facade (PluginManager) carries it, so its
// members are the facade's, and registers in Instance, where the advert handler and the
// launch advert find it.
class AdvertPlacement {
 public:
  virtual ~AdvertPlacement() = default;

  static inline int LevelFailCount = 0;
  float lastShown = 0.0f;  // seconds since the last interstitial loaded

  // Each slot is NONE, LOADING, NEWREQUEST (the last request failed) or ADMOB (an advert is
  // ready); the indices say which entry of the configured list is requested.
  ADS LoadedAd = ADS::NONE;
  int RequestInterstitialIndex = 0;
  static inline int RotationInterstitialAdsPreference = -1;
  int BackupRotationalInterstitialAdsCountInGame = 0;
  ADS LoadedRewardedAd = ADS::NONE;
  int RewardedVideoAdIndex = 0;
  static inline int RotationRewardedAdsPreference = -1;
  int BackupRotationalRewardedAdsCountInGame = 0;
  int RewardedVideoAdsCount = 0;
  // The reward callback of the rewarded video being shown.
  std::function<void(bool isRewarded)> RewardSuccessEvent;
  // After a whole list has failed, the next round of requests waits this long.
  static constexpr double kRetryPauseSeconds = 10.0;

  void RequestInterstitial();
  void ShowInterstialAd();
  void ShowLevelCompletedInterstitialAd();
  void ShowLevelFailedInterstitialAd();
  void ShowPauseToHomeInterstitalAd();
  void RequestRewardedVideoAd();
  void ShowRewardedVideoAd();
  void ShowRewardVideoWithCallback(std::function<void(bool)> callback);
  void VideoWatchedSuccessfully(bool isRewarded);
  void OnRewardedVideoFinished();
  void OnRewardVideoMiddleClosed();
  void OnNoAdsFound() { DismissLoading(); }
  void ShowBanner(BannerType bannerType, AdPosition adPosition);
  void HideBanner(BannerType bannerType);
  // The first interstitial request of the first scene has ended: start-up goes on.
  void OnAdmobInitialized() { LoadNextScene(); }
  // Answers of the advert handler: a request that failed (or was held back by the delay
  // between interstitials), and an interstitial that was closed.
  void InterstitialRequestFailed(bool heldBack = false);
  void RewardedRequestFailed();
  void OnInterstitialClosed();

  static inline ServiceSlot<AdvertPlacement> Instance;

 protected:
  // What the placement needs of the facade that carries it.
  virtual engine::Component& carrier() = 0;
  virtual bool internetAvailable() const = 0;
  virtual void LoadNextScene() = 0;
  virtual void ShowToast(const std::string& msg) = 0;
  virtual void SetReachedPage(Page page) = 0;
  virtual void DismissLoading() = 0;

 private:
  // One list's walking state: the interstitial or the rewarded members.
  struct AdWalk {
    ADS& slot;
    int& index;
    int& preference;
    int& countInGame;
    ADSHOWINGTYPE type;
    int backupCount;
    const std::vector<ADS>& sources;
  };
  AdWalk InterstitialWalk();
  AdWalk RewardedWalk();
  // The index of the next request of a walk (rotating where its type says).
  static int NextRequestIndex(AdWalk walk);
  // The index to request after index k failed; wrapped is set when the list starts over.
  static int IndexAfterFailure(AdWalk walk, bool& wrapped);
  void RequestInterstitialAt(int k);
  void RequestRewardedAt(int k);
  bool ShowRewardedVideo();
  engine::Coroutine LevelInterstitial(float delay);
  engine::Coroutine RetryAfterPause(bool rewarded, int index);
};
