#pragma once
#include <engine/Object.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/bridge/OverlayScene.h"

namespace engine {
class WebRequest;
}
class DownloadMiniGamesTask;

// Keeps the cross-promotion's pictures in the data folder: the launch advert's picture
// "/quillon_ad.jpg", fetched at most once a day or when the promoted game changes, and the
// icon set of the floating icon and carousel ("/AD<n>.jpg", "/AD<n>_I.png"), fetched when its
// version changes. The dates are kept under "last_download_time" and "previous_pkg".
class QuillonAdHandler_Quillon : public engine::Component {
  ENGINE_COMPONENT(QuillonAdHandler_Quillon)
 public:
  static inline engine::Ref<QuillonAdHandler_Quillon> Instance;
  bool isIntialized = false;

  QuillonAdHandler_Quillon();
  ~QuillonAdHandler_Quillon() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Initialize();
  void DownloadMiniMoreGames();
  // The launch picture is being fetched.
  bool downloading() const;
  // An object of the cross-promotion's screens (the overlay "PromotionOverlay": the floating
  // icon and its panel, the video board, the exit page) by its path under the overlay.
  engine::Object* Screen(std::string_view path);

  // Whole days from the stored date text to today; nothing when the text reads as no date
  // (it has neither "/" nor "-", or does not parse).
  static std::optional<int> DaysSince(const std::string& stored);
  // Today (midnight) as stored: "MM/dd/yyyy 00:00:00".
  static std::string TodayText();

 private:
  engine::Coroutine InitializeSequence();
  engine::Coroutine IconSetSequence();
  void DownloadLaunchImage();

  OverlayScene screens_{"PromotionOverlay"};
  std::shared_ptr<engine::WebRequest> launchImage_;
  std::vector<std::unique_ptr<DownloadMiniGamesTask>> tasks_;
};
