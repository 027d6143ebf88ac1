#pragma once
#include <functional>

#include "services/ServiceEnums.h"
#include "services/ServiceSlot.h"

// What the facade asks of the advert placement (interstitials, rewarded videos, banners and the
// coin bridge's exit-page hook). The component that carries it registers in Instance.
class AdvertService {
 public:
  virtual ~AdvertService() = default;
  virtual void RequestInterstitial() = 0;
  virtual void ShowInterstialAd() = 0;
  virtual void ShowLevelCompletedInterstitialAd() = 0;
  virtual void ShowLevelFailedInterstitialAd() = 0;
  virtual void ShowPauseToHomeInterstitalAd() = 0;
  virtual void RequestRewardedVideoAd() = 0;
  virtual void ShowRewardedVideoAd() = 0;
  virtual void ShowRewardVideoWithCallback(std::function<void(bool)> callback) = 0;
  virtual void VideoWatchedSuccessfully(bool isRewarded) = 0;
  virtual void OnRewardedVideoFinished() = 0;
  virtual void OnRewardVideoMiddleClosed() = 0;
  virtual void ShowBanner(BannerType type, AdPosition position) = 0;
  virtual void HideBanner(BannerType type) = 0;
  virtual void ShowExitPage() = 0;

  static inline ServiceSlot<AdvertService> Instance;
};
