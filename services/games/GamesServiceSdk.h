#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

// What the games-service handler needs of a games service: the player's sign-in, the
// leaderboard and achievement screens and reports, and saved games in the player's cloud
// storage (opened with conflicts resolved to the most recently saved version).
class GamesServiceSdk {
 public:
  struct SavedGame {
    std::string name;
    std::string file;  // where the provider keeps it
  };
  virtual ~GamesServiceSdk() = default;
  virtual void Authenticate(std::function<void(bool signedIn)> done) = 0;
  virtual void SignOut() = 0;
  virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
  virtual void ShowAchievements() = 0;
  virtual void ReportScore(const std::string& leaderboardId, long long score) = 0;
  virtual void ReportProgress(const std::string& achievementId, double progress) = 0;
  virtual void IncrementAchievement(const std::string& achievementId, int steps) = 0;
  virtual void OpenSavedGame(const std::string& name, std::function<void(std::optional<SavedGame>)> done) = 0;
  // The saved game's bytes; nothing when it cannot be read.
  virtual void ReadSavedGame(const SavedGame& game, std::function<void(std::optional<std::string>)> done) = 0;
  virtual void CommitSavedGame(const SavedGame& game, const std::string& bytes, std::function<void(bool)> done) = 0;
  // Whether the player's cloud storage is set up: then the saved game is synced at start.
  virtual bool hasCloudStorage() const = 0;

  // The games service of this build: the local one, defined with the providers (desktop/).
  static std::unique_ptr<GamesServiceSdk> Create();
};
