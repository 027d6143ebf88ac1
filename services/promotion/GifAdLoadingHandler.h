#pragma once
#include <engine/Object.h>

#include <memory>

#include "services/promotion/CrossPromotionService.h"

namespace engine {
class WebRequest;
}

// Keeps the video advert of the promoted game in the data folder ("/quillon_gif_ad.mp4"):
// fetched at most once a day, or at once when the promoted game changes; the date and game
// are kept under "gif_last_download_time" and "previous_gif_pkg". A failed download keeps the
// old file and keys, and is tried again at the next start.
class GifAdLoadingHandler : public engine::Component, public CrossPromotionService {
  ENGINE_COMPONENT(GifAdLoadingHandler)
 public:
  static inline engine::Ref<GifAdLoadingHandler> Instance;
  static constexpr std::string_view kFile = "/quillon_gif_ad.mp4";
  bool isDownloaded = false;

  GifAdLoadingHandler() = default;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void DownloadGifAd();
  void OnGifAdLoaded() override { isDownloaded = true; }

 private:
  engine::Coroutine DownloadSequence();
  void Download();
  std::shared_ptr<engine::WebRequest> request_;
};
