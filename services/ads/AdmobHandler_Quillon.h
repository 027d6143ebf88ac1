#pragma once
#include <engine/Object.h>

#include <memory>
#include <string>

#include "services/ServiceEnums.h"
#include "services/ads/AdvertService.h"

class AdvertisingSdk;
class BannerAd;
class FullScreenAd;

// The handler of the advert source ADMOB, the one that delivers adverts: the interstitial and
// rewarded-video objects of the advertising SDK, the three banners, and the app-open advert
// shown when the player comes back. The SDK's events are handed to the main thread before they
// touch the facade's advert state; an answer for a request or show that is over is dropped.
class AdmobHandler_Quillon : public engine::Component, public AdvertService {
  ENGINE_COMPONENT(AdmobHandler_Quillon)
 public:
  static inline engine::Ref<AdmobHandler_Quillon> Instance;

  std::string InterstitialAdID, rewardedVideoAdID, BannerAdId, AppOpenAdId;
  ENGINE_REFLECT(("InterstitialAdID", InterstitialAdID), ("rewardedVideoAdID", rewardedVideoAdID),
                 ("BannerAdId", BannerAdId), ("AppOpenAdId", AppOpenAdId))

  bool isIntialized = false;
  std::unique_ptr<FullScreenAd> interstitial;
  std::unique_ptr<FullScreenAd> rewardBasedVideo;
  std::unique_ptr<BannerAd> bannerView, MiniBannerView, AdaptiveBannerView;
  AdPosition PreviousBannerViewAdPosition = AdPosition::Bottom;
  AdPosition PreviousMiniBannerViewAdPosition = AdPosition::Bottom;
  AdPosition PreviousAdapterBannerViewAdPosition = AdPosition::Bottom;

  AdmobHandler_Quillon();
  ~AdmobHandler_Quillon() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void RequestInterstitial(RequestPage page) override;
  bool IsInterstitialLoaded() const override;
  void ShowInterstitial() override;
  void RequestRewardedVideo() override;
  void ShowRewardedVideo() override;
  void ShowBanner(BannerType type, AdPosition position) override;
  void HideBanner(BannerType type) override;

  AdvertisingSdk* sdk() const { return sdk_.get(); }
  // How many interstitial requests for the menu have been answered (loaded or failed).
  int menuRequestsAnswered() const { return menuRequestsAnswered_; }

 private:
  engine::Coroutine InterstitialRequest(RequestPage page);
  engine::Coroutine LoadAppOpenOnceOnline();
  void OnAppStateChanged(bool foreground);
  std::unique_ptr<BannerAd>& BannerOf(BannerType type, AdPosition*& previous);

  std::unique_ptr<AdvertisingSdk> sdk_;
  int rewardedShow_ = 0;  // the rewarded show whose answer is awaited; 0: none
  int lastRewardedShow_ = 0;
  bool inDelay_ = false;
  int menuRequestsAnswered_ = 0;  // the last interstitial request was held back by AdToAdDelay
};
