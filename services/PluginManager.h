#pragma once
#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/render/Texture.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ServiceEnums.h"

namespace engine {
class WebRequest;
}

// A civil date and time (no time zone), as the maker's time endpoint gives it.
using DateTime = std::chrono::local_seconds;

// The services facade, on the object "PluginManager" of the first scene, which survives every
// later scene load. It runs start-up (connectivity, time, local data, remote configuration,
// update check, then NextScene), holds the flags the services consult, shows toasts, opens
// store pages and forwards every service request to the component that carries it; a request
// whose component is absent does nothing. Callers that find no Instance do nothing either.
class PluginManager : public engine::Component {
  ENGINE_COMPONENT(PluginManager)
 public:
  static inline engine::Ref<PluginManager> Instance;
  static inline int LevelFailCount = 0;

  // Set with the scene. BaseDataURL may be a path on the maker's server.
  std::string BaseDataURL;
  std::string CommonDataURL;  // not read
  bool isPotraitGame = false;
  std::string NextScene = "MenuScene";
  engine::Ref<engine::Object> toastPopUp;
  std::shared_ptr<engine::Texture> gameExitTexture;
  // Path of the maker's time endpoint on its server.
  std::string TimeURL;
  ENGINE_REFLECT(("BaseDataURL", BaseDataURL), ("CommonDataURL", CommonDataURL), ("isPotraitGame", isPotraitGame),
                 ("NextScene", NextScene), ("toastPopUp", toastPopUp), ("gameExitTexture", gameExitTexture),
                 ("TimeURL", TimeURL))

  float lastShown = 0.0f;  // seconds since the last interstitial loaded
  bool isInternetAvailable = false;
  DateTime currentDateTime{};

  // Advert state: each slot is NONE, LOADING, NEWREQUEST (the last request failed) or ADMOB
  // (an advert is ready); the indices say which entry of the configured list is requested.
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

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Start-up and scene hand-over.
  void LoadNextScene();
  void ContinueToGame() { LoadNextScene(); }
  void OnUpdateVersionCancel() { LoadNextScene(); }
  void OnAdmobInitialized() { LoadNextScene(); }
  void OnQuillonAdLoaded() { LoadNextScene(); }
  void StartupInitializeTasks() { CheckGameUpdatedVersion(); }
  void OnServerDataLoaded();
  void CheckGameUpdatedVersion();
  // Whether start-up has opened the next scene.
  bool startupDone() const { return nextSceneLoaded_; }
  // Whether the connectivity check has answered (isInternetAvailable holds from then on).
  bool connectivityChecked() const { return connectivityChecked_; }

  // Cross-promotion.
  void OnGifAdLoaded();
  // The exit page when its picture is here, else the bridge's hook.
  void ExitPage();
  // Fetches the exit page's picture (ExitGame.gameLink) into gameExitTexture.
  void loadExitGameTexture();

  // Games service.
  void OnSignIn(bool) {}
  void OnSignOut(bool) {}
  void ShowAcheivments();
  void ShowLeaderboard();
  void UnlockAchievment(const std::string& id);
  void PushScoreToLeaderboard(const std::string& id, long long score);
  void GoogleSignIn();
  void GoogleSignInOnStart();

  // Social login.
  void Login(LoginType loginType);

  // Native side.
  void ShowLoading();
  void DismissLoading();
  void NativeShare(::NativeShare target);
  void MoreGames();
  void RateUS();
  void ShowToast(const std::string& msg);
  void ShowDelayToast(float delay, std::string msg);
  void ShowSharePopUp(int levelNumber);
  void ShowSharePopUp();
  void ShowRatePopUp(int levelNumber);
  void ShowRatePopUp();

  // Adverts.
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
  void OnNoAdsFound();
  void ShowBanner(BannerType bannerType, AdPosition adPosition);
  void HideBanner(BannerType bannerType);
  // Answers of the advert handler: a request that failed (or was held back by the delay
  // between interstitials), and an interstitial that was closed.
  void InterstitialRequestFailed(bool heldBack = false);
  void RewardedRequestFailed();
  void OnInterstitialClosed();

  // Analytics.
  void SetReachedPage(Page page);
  void SetReachedPage(const std::string& page);
  void SetReachedPage(Page page, int levelNo);
  void SetReachedPage(const std::string& page, int levelNo);

  // True when the settings store has the key "RATED".
  bool IsRated() const;
  // The fetched date and time plus the real time since it was fetched.
  DateTime CurrentDateTime() const;
  // "day-month-year#hour:minute:second"; nothing when the text is not of that form or names no real time.
  static std::optional<DateTime> StringToDateTime(std::string_view text);
  // Writes sample configuration documents to the log (a developer aid).
  void CreateDefaultServerJSON();

 private:
  engine::Coroutine FetchTime();
  engine::Coroutine DelayToast(float delay, std::string msg);
  void OnInternetChecked(bool available);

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

  double startedAt_ = 0.0;          // real time when start-up began
  double dateTimeFetchedAt_ = 0.0;  // real time when currentDateTime was set
  bool nextSceneLoaded_ = false;
  bool connectivityChecked_ = false;
  std::shared_ptr<engine::WebRequest> timeRequest_;
  std::shared_ptr<engine::WebRequest> exitPicture_;
};
