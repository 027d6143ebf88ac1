#pragma once
#include <engine/Object.h>
#include <engine/render/Texture.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <memory>
#include <string>

struct CallMethod;

// The launch advert, in the start scene: when start-up is over (the facade hands over to it
// instead of opening its NextScene) it shows at most one advert of the configured MenuAds, in
// their order, before the game opens: an interstitial of the advert handler, or the in-house
// picture of a promoted game (downloaded by the cross-promotion) full screen with a close
// button. A source that cannot be shown gives way to the next one; with none left the game
// opens.
class MenuAdHandler_Quillon : public engine::Component {
  ENGINE_COMPONENT(MenuAdHandler_Quillon)
 public:
  static inline engine::Ref<MenuAdHandler_Quillon> Instance;
  // A launch advert has been shown in this run.
  static inline bool isAdLoaded = false;
  // How long the launch interstitial may take to load before the next source is tried.
  static constexpr double kInterstitialWaitSeconds = 8.0;
  // How long the in-house advert waits for a download of its picture that is under way.
  static constexpr double kPictureWaitSeconds = 4.0;

  int PresentAdIndex = 0;
  int TotalAdsCount = 0;
  engine::Ref<engine::Object> MenuAd;  // the in-house advert panel
  std::shared_ptr<engine::Texture> menuAdTexture;
  engine::Ref<engine::Image> menuAd;
  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::Text> progressText;
  ENGINE_REFLECT(("MenuAd", MenuAd), ("menuAd", menuAd), ("progressBar", progressBar), ("progressText", progressText))

  MenuAdHandler_Quillon() = default;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  bool CallMethod(std::string_view method) override;

  // Start-up is over: the launch advert's turn (once).
  void Begin();
  // Whether the launch advert has had its turn and handed over to the game.
  bool finished() const { return finished_; }

  void LoadMenuAd();
  void LoadAd(int index);
  void OnAdClick();
  void Close();
  void DisableMenuAd();
  void LoadGameScene();
  void ShowInterstitial();
  void ShowRewardedVideo();
  void RequestInterstitial();
  void Share();
  void Download(const std::string& name);
  void loadScene(const std::string& name);
  void GooglePlayGamesMainThread();
  // The launch interstitial was closed.
  void OnAdCloseMainThread();

 private:
  engine::Coroutine LaunchInterstitial();
  engine::Coroutine InHouseAdvert();
  engine::Coroutine DownloadSequence();
  engine::Coroutine LoadingScreen(std::string name);
  void NextSource();
  static void ReloadLocalData();

  bool begun_ = false;
  bool finished_ = false;
  bool waitingForInterstitial_ = false;
  std::shared_ptr<::CallMethod> callMethod_;
};
