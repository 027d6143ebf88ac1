#pragma once
#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/render/Texture.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/FacadeRequests.h"
#include "services/ServiceEnums.h"
#include "services/StartUpState.h"
#include "services/ads/AdvertPlacement.h"
#include "services/config/DateTimeText.h"

namespace engine {
class WebRequest;
}

// The services facade, on the object "PluginManager" of the first scene, which survives every
// later scene load. It runs start-up (connectivity, time, local data, remote configuration,
// update check, then NextScene), holds the flags the services consult, shows toasts, opens
// store pages and forwards every service request to the component that carries it; a request
// whose component is absent does nothing. Callers that find no Instance do nothing either.
// The service areas below it reach it only through the interfaces it carries: StartUpState,
// FacadeRequests and AdvertPlacement (whose advert state and operations are the facade's own).
class PluginManager : public engine::Component, public StartUpState, public FacadeRequests, public AdvertPlacement {
  ENGINE_COMPONENT(PluginManager)
 public:
  static inline engine::Ref<PluginManager> Instance;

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

  bool isInternetAvailable = false;
  DateTime currentDateTime{};

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Start-up and scene hand-over.
  void LoadNextScene() override;
  void ContinueToGame() { LoadNextScene(); }
  void OnUpdateVersionCancel() { LoadNextScene(); }
  void OnQuillonAdLoaded() { LoadNextScene(); }
  void StartupInitializeTasks() { CheckGameUpdatedVersion(); }
  void OnServerDataLoaded() override;
  void CheckGameUpdatedVersion();
  bool startupDone() const override { return nextSceneLoaded_; }
  double startupDeadline() const override;
  // Whether the connectivity check has answered (isInternetAvailable holds from then on).
  bool connectivityChecked() const override { return connectivityChecked_; }
  bool internetAvailable() const override { return isInternetAvailable; }
  bool portraitGame() const override { return isPotraitGame; }
  const std::string& nextScene() const override { return NextScene; }

  // Cross-promotion.
  void OnGifAdLoaded();
  // The exit page when its picture is here, else the bridge's hook.
  void ExitPage() override;
  std::shared_ptr<engine::Texture> exitPicture() const override { return gameExitTexture; }
  // Fetches the exit page's picture (ExitGame.gameLink) into gameExitTexture.
  void loadExitGameTexture();

  // Games service.
  void OnSignIn(bool) override {}
  void OnSignOut(bool) override {}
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
  void DismissLoading() override;
  void NativeShare(::NativeShare target) override;
  void MoreGames();
  void RateUS() override;
  void ShowToast(const std::string& msg) override;
  // The toast's key when the settings store cannot save.
  static constexpr const char* kUnsavedToast = "Progress Not Saved";
  void ShowDelayToast(float delay, std::string msg);
  void ShowSharePopUp(int levelNumber);
  void ShowSharePopUp();
  void ShowRatePopUp(int levelNumber);
  void ShowRatePopUp();

  // Adverts: RequestInterstitial, ShowRewardVideoWithCallback, ShowBanner and the others, with
  // the advert state (LoadedAd, lastShown, LevelFailCount...), come from AdvertPlacement.

  // Analytics.
  void SetReachedPage(Page page) override;
  void SetReachedPage(const std::string& page) override;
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
  // A headless run has no one to answer the update dialog: at the deadline it is answered "no".
  engine::Coroutine AnswerUpdateAtDeadline();
  void OnInternetChecked(bool available);
  engine::Component& carrier() override { return *this; }

  double startedAt_ = 0.0;          // real time when start-up began
  double dateTimeFetchedAt_ = 0.0;  // real time when currentDateTime was set
  bool nextSceneLoaded_ = false;
  bool unsavedToastDue_ = false;  // the settings store cannot save: shown once start-up is done
  bool connectivityChecked_ = false;
  std::shared_ptr<engine::WebRequest> timeRequest_;
  std::shared_ptr<engine::WebRequest> exitPicture_;
};
