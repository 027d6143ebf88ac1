#pragma once
#include <engine/Object.h>

#include <memory>
#include <string>

class AdvertisingSdk;
class FullScreenAd;

// The app-open advert: loaded ahead, shown when the player comes back to the game, and good
// for four hours after it loaded.
class AppOpenAdManager : public engine::Component {
  ENGINE_COMPONENT(AppOpenAdManager)
 public:
  static inline engine::Ref<AppOpenAdManager> Instance;
  static constexpr double kFreshSeconds = 4 * 3600.0;

  std::unique_ptr<FullScreenAd> ad;
  std::string appOpenAdId;
  ENGINE_REFLECT(("appOpenAdId", appOpenAdId))
  bool isShowingAd = false;
  double loadTime = 0.0;  // real time when ad loaded

  AppOpenAdManager();
  ~AppOpenAdManager() override;

  void Awake() override;
  void OnDestroy() override;

  // Asks sdk for an advert (the manager keeps using sdk, which must outlive it).
  void LoadAd(AdvertisingSdk& sdk);
  bool IsAdAvailable() const;
  void ShowAdIfAvailable();

 private:
  AdvertisingSdk* sdk_ = nullptr;
};
