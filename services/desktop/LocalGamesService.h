#pragma once
#include <string>

#include "services/bridge/OverlayScene.h"
#include "services/games/GamesServiceSdk.h"

// The games service of the desktop: the local player is signed in at once; scores (the best
// per leaderboard) and achievements are kept in the settings store ("GamesScore:<id>",
// "GamesAchievement:<id>") and shown on the overlay "GamesOverlay"; saved games are files
// "<name>.sav" in the cloud folder (setting "CloudFolder"), a folder that a sync client shares
// between machines. Where the sync client left conflicting copies ("<name>*.sav") the most
// recently saved one is opened.
class LocalGamesService : public GamesServiceSdk {
 public:
  static constexpr std::string_view kCloudFolderKey = "CloudFolder";

  void Authenticate(std::function<void(bool)> done) override;
  void SignOut() override;
  void ShowLeaderboard(const std::string& leaderboardId) override;
  void ShowAchievements() override;
  void ReportScore(const std::string& leaderboardId, long long score) override;
  void ReportProgress(const std::string& achievementId, double progress) override;
  void IncrementAchievement(const std::string& achievementId, int steps) override;
  void OpenSavedGame(const std::string& name, std::function<void(std::optional<SavedGame>)> done) override;
  void ReadSavedGame(const SavedGame& game, std::function<void(std::optional<std::string>)> done) override;
  void CommitSavedGame(const SavedGame& game, const std::string& bytes, std::function<void(bool)> done) override;
  bool hasCloudStorage() const override;

  static int BestScore(const std::string& leaderboardId);
  static int Progress(const std::string& achievementId);

 private:
  void Show(const std::string& title, const std::string& body);
  OverlayScene overlay_{"GamesOverlay"};
};
