#pragma once
#include "services/ServiceEnums.h"
#include "services/ServiceSlot.h"

// What the facade's advert walks ask of the handler of the one source that delivers adverts
// (ADMOB): requests, shows and banners. The component that carries it registers in Instance.
// Answers come back through the facade's advert state (AdvertPlacement).
class AdvertService {
 public:
  virtual ~AdvertService() = default;
  virtual void RequestInterstitial(RequestPage page) = 0;
  virtual bool IsInterstitialLoaded() const = 0;
  virtual void ShowInterstitial() = 0;
  virtual void RequestRewardedVideo() = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void ShowBanner(BannerType type, AdPosition position) = 0;
  virtual void HideBanner(BannerType type) = 0;

  static inline ServiceSlot<AdvertService> Instance;
};
