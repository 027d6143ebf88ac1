#pragma once
#include <memory>
#include <string>
#include <vector>

#include "services/ads/AdvertisingSdk.h"
#include "services/bridge/OverlayScene.h"

class TestAdvertView;

// The advertising SDK of the desktop, in the manner of an SDK's test mode: an advert loads
// after a delay and fills or fails at a rate, deterministically (with 50 % every second request
// fills); a shown advert is the overlay's "Test advert" with a countdown, and a rewarded video
// pays only when it has run to its end. Settings: "AdFillRate" (percent, 100), "AdLatencyMs"
// (1000) and "AdSeconds" (the advert's length, 5). Made with fills = false every request fails
// at once ("none").
class TestAdvertising : public AdvertisingSdk {
 public:
  struct Options {
    int fillRate = 100;  // percent of requests that fill
    double latencySeconds = 1.0;
    double advertSeconds = 5.0;
  };
  static Options FromSettings();
  static Options None() { return {0, 0.0, 0.0}; }

  explicit TestAdvertising(Options options);
  ~TestAdvertising() override;

  void Initialize(std::function<void()> done) override;
  std::unique_ptr<FullScreenAd> CreateInterstitial(const std::string& unitId) override;
  std::unique_ptr<FullScreenAd> CreateRewarded(const std::string& unitId) override;
  std::unique_ptr<FullScreenAd> CreateAppOpen(const std::string& unitId) override;
  std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, BannerType size, AdPosition position) override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  const Options& options() const { return options_; }

 private:
  class Advert;
  class Banner;
  friend class Advert;
  friend class Banner;
  enum class Kind { Interstitial, Rewarded, AppOpen };

  // Whether the next request fills.
  bool Fills();
  TestAdvertView* View();
  engine::Object* Overlay() { return overlay_.Get(); }

  Options options_;
  int fillCredit_ = 0;
  std::vector<Advert*> adverts_;
  OverlayScene overlay_{"AdOverlay"};
};
