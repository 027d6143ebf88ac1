#pragma once
#include <functional>
#include <memory>
#include <string>

#include "services/ServiceEnums.h"

// What the advert handler needs of an advertising SDK. Its events may come on a thread of the
// SDK: whoever sets them hands them to the main thread (engine::MainThread) before touching
// game state. An event that is not set is not listened to.

// An advert that covers the screen: an interstitial, a rewarded video or an app-open advert.
class FullScreenAd {
 public:
  struct Events {
    std::function<void()> loaded;
    std::function<void(const std::string& reason)> failedToLoad;
    std::function<void()> presented;
    std::function<void(const std::string& reason)> failedToPresent;
    std::function<void()> closed;
    std::function<void()> earnedReward;  // rewarded videos only, before closed
    std::function<void(const std::string& currency, long long micros)> paid;
  };
  virtual ~FullScreenAd() = default;
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded advert; one that is not loaded answers failedToPresent.
  virtual void Show() = 0;
  Events events;
};

class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class AdvertisingSdk {
 public:
  virtual ~AdvertisingSdk() = default;
  virtual void Initialize(std::function<void()> done) = 0;
  virtual std::unique_ptr<FullScreenAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<FullScreenAd> CreateRewarded(const std::string& unitId) = 0;
  virtual std::unique_ptr<FullScreenAd> CreateAppOpen(const std::string& unitId) = 0;
  virtual std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, BannerType size, AdPosition position) = 0;
  // The SDK's share of each frame, on the main thread.
  virtual void Update() {}
  // The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool paused) = 0;
  // Told of every change of the application's state: true when it comes to the foreground.
  std::function<void(bool foreground)> appStateChanged;

  // Which provider serves: "test" or "none", from --ads, else the setting "AdProvider", else "test".
  static inline std::string commandLineChoice;
  static std::string Choice();
  // The SDK this build uses: the test provider, answering as the settings say, or for "none"
  // one whose every request fails at once. Defined with the providers (desktop/).
  static std::unique_ptr<AdvertisingSdk> Create();
};
