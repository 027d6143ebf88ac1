#pragma once
#include <engine/Object.h>

#include <memory>
#include <optional>
#include <string>

#include "services/games/GamesService.h"
#include "services/games/GamesServiceSdk.h"

// The games service: sign-in for a purpose (the leaderboard or achievements screen that
// follows, or the saved-game sync), score and achievement reports, and the sync of the
// services' local data file "/GameData.dat" with the saved game "GameName" in the player's
// cloud storage (the local file wins when both have a record). The sync runs at start-up
// when a cloud folder is set.
class GooglePlayGamesHandler : public engine::Component, public GamesService {
  ENGINE_COMPONENT(GooglePlayGamesHandler)
 public:
  static inline engine::Ref<GooglePlayGamesHandler> Instance;
  static constexpr std::string_view kSavedGameName = "GameName";

  // The leaderboard whose board is shown.
  std::string ShownLeaderboardId = "CgkI4tTrhJgMEAIQAQ";
  ENGINE_REFLECT(("ShownLeaderboardId", ShownLeaderboardId))

  bool isInitialized = false;  // the saved-game step is finished
  SignInType signInType = SignInType::NONE;
  bool isSignInFlag = false;
  std::optional<GamesServiceSdk::SavedGame> game;

  GooglePlayGamesHandler();
  ~GooglePlayGamesHandler() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SignIn(SignInType type) override;
  void Initialize(SignInType type) { SignIn(type); }
  void OnAuthenticated(bool success);
  void Logout() override;
  bool isSignIn() const override { return isSignInFlag; }
  void ReportScore(const std::string& leaderboardId, long long score) override;
  void ReportProgress(const std::string& achievementId, double progress) override;
  void IncrementAchievement(const std::string& achievementId, int steps);

  GamesServiceSdk* savedGameClient() const { return sdk_.get(); }

 private:
  engine::Coroutine SyncAtStartUp();
  void OpenSavedGame();
  void Synchronise(const std::string& cloud);
  void Commit(const std::string& text);
  bool Online() const;

  std::unique_ptr<GamesServiceSdk> sdk_;
};
