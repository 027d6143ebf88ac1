/*
 * Answers the games-service calls from the settings store and from files, and calls the callbacks
 * before the methods return. Reported scores and progress can only raise the stored value, and the
 * two list screens are built from those values as plain text for the overlay's view. A saved game
 * goes through OpenSavedGame, which picks a file, then ReadSavedGame and CommitSavedGame, which
 * take the name and path it found. The path's folder is also where the commit is written.
 */
#include "services/desktop/LocalGamesService.h"

#include <engine/Log.h>
#include <engine/OutsideFile.h>
#include <engine/SafeText.h>
#include <engine/SettingsStore.h>

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>

#include "languages/FilledText.h"
#include "languages/LanguageFormat.h"
#include "languages/LanguageHandler.h"
#include "services/desktop/GamesServiceView.h"
#include "services/WholeFile.h"
#include "services/games/AchievementIds.h"

namespace {

namespace fs = std::filesystem;

// The prefixes keep a score and an achievement with the same id apart. Stored values are found by
// these exact keys, so changing a prefix orphans them.
std::string ScoreKey(const std::string& id) { return "GamesScore:" + id; }
std::string AchievementKey(const std::string& id) { return "GamesAchievement:" + id; }

// What each of Achievement1 ... Achievement10 asks: a language-table key and its number.
struct AchievementName {
  const char* key;
  const char* number;
};
// The position is the achievement's number minus one, so the order must follow the numbering; an
// empty number goes with a text that has none to fill in.
constexpr std::array<AchievementName, 10> kAchievementNames = {{{"achOpenLevel", "6"},
                                                                {"achOpenLevel", "11"},
                                                                {"achOpenLevel", "16"},
                                                                {"achOpenLevel", "21"},
                                                                {"achOpenLevel", "26"},
                                                                {"achOpenLevel", "31"},
                                                                {"achEveryTrain", ""},
                                                                {"achStars", "50"},
                                                                {"achStars", "100"},
                                                                {"achThreeStarsEverywhere", ""}}};

}  // namespace

std::unique_ptr<GamesServiceSdk> GamesServiceSdk::Create() { return std::make_unique<LocalGamesService>(); }

void LocalGamesService::Authenticate(std::function<void(bool)> done) {
  if (done) done(true);  // the local player is always there
}

void LocalGamesService::SignOut() {}

int LocalGamesService::BestScore(const std::string& id) { return engine::Settings::GetInt(ScoreKey(id)); }

int LocalGamesService::Progress(const std::string& id) { return engine::Settings::GetInt(AchievementKey(id)); }

void LocalGamesService::ReportScore(const std::string& id, long long score) {
  // The store holds an int, so the score is limited before the narrowing cast: 3000000000 becomes
  // 2147483647, and -5 becomes 0.
  const int clamped = static_cast<int>(std::clamp<long long>(score, 0, INT_MAX));
  if (clamped > BestScore(id)) engine::Settings::SetInt(ScoreKey(id), clamped);
}

void LocalGamesService::ReportProgress(const std::string& id, double progress) {
  // The cast drops the fraction, so 99.9 is kept as 99 and does not yet count as earned, which
  // takes 100.
  const int percent = static_cast<int>(std::clamp(progress, 0.0, 100.0));
  if (percent > Progress(id)) engine::Settings::SetInt(AchievementKey(id), percent);
}

void LocalGamesService::IncrementAchievement(const std::string& id, int steps) {
  // Steps are percentage points on top of the stored progress: 95 plus 10 is limited to 100 by
  // ReportProgress. Negative steps count as 0 and change nothing.
  ReportProgress(id, Progress(id) + std::max(steps, 0));
}

void LocalGamesService::Show(const std::string& title, const std::string& body) {
  engine::Log::Info("games service: " + title);
  engine::Object* overlay = overlay_.Get();
  if (GamesServiceView* view = overlay ? overlay->GetComponentInChildren<GamesServiceView>(true) : nullptr)
    view->Show(title, body);
}

void LocalGamesService::ShowLeaderboard(const std::string& id) {
  const char* user = std::getenv("USER");
  // An unset and an empty USER both fall back to the language table's word for the player.
  const std::string player = user && *user ? user : LanguageHandler::GetCurrentLanguageText("gamesYou");
  Show(LanguageHandler::GetCurrentLanguageText("gamesLeaderboard"),
       "1.   " + player + "   " + LanguageFormat::Grouped(BestScore(id)));
}

void LocalGamesService::ShowAchievements() {
  std::string lines;
  for (int n = 1; n <= static_cast<int>(kAchievementNames.size()); ++n) {
    // The loop counts from 1 to match the enum, hence the n - 1 for the table: n = 7 reads entry
    // 6, "achEveryTrain".
    const bool earned = Progress(AchievementIds::Of(static_cast<eACHIEVEMENTS_STATE>(n))) >= 100;
    const AchievementName& name = kAchievementNames[static_cast<size_t>(n - 1)];
    lines += std::string(earned ? "[x]  " : "[  ]  ") + FilledText::Of(name.key, {name.number}) + "\n";
  }
  Show(LanguageHandler::GetCurrentLanguageText("gamesAchievements"), lines);
}

bool LocalGamesService::hasCloudStorage() const { return !engine::Settings::GetString(kCloudFolderKey).empty(); }

void LocalGamesService::OpenSavedGame(const std::string& name, std::function<void(std::optional<SavedGame>)> done) {
  const std::string folder = engine::Settings::GetString(kCloudFolderKey);
  std::error_code failed;
  if (folder.empty() || !fs::is_directory(folder, failed)) {
    engine::Log::Warning(folder.empty() ? "No cloud folder is set (setting CloudFolder); no saved games"
                                        : "The cloud folder " + engine::SafeText::Quoted(folder) +
                                              " is missing; no saved games");
    done(std::nullopt);
    return;
  }
  // The most recently saved of the game's file and the sync client's conflicting copies.
  fs::path newest = fs::path(folder) / (name + ".sav");
  // Where the game's own file is missing, the earliest possible time lets any copy win. With no
  // copy either, the path of the unwritten file is handed on, and ReadSavedGame answers it with
  // empty bytes.
  fs::file_time_type newestTime = fs::last_write_time(newest, failed);
  if (failed) newestTime = fs::file_time_type::min();
  for (const auto& entry : fs::directory_iterator(folder, failed)) {
    const std::string file = entry.path().filename().string();
    if (!entry.is_regular_file() || !file.starts_with(name) || !file.ends_with(".sav")) continue;
    std::error_code noTime;
    const auto time = entry.last_write_time(noTime);
    // A copy must be strictly newer, so on equal times the game's own file stays chosen; a copy
    // from 10:05 beats an own file from 10:00.
    if (!noTime && time > newestTime) {
      newest = entry.path();
      newestTime = time;
    }
  }
  done(SavedGame{name, newest.string()});
}

void LocalGamesService::ReadSavedGame(const SavedGame& game, std::function<void(std::optional<std::string>)> done) {
  engine::OutsideFile file(game.file, engine::OutsideFile::Kind::SavedData);
  if (file.missing()) {
    done(std::string());  // a saved game not written yet is empty
    return;
  }
  std::string bytes;
  // An unreadable file answers with nothing rather than with empty bytes, which would look like a
  // game not saved yet.
  if (!file.ReadAll(bytes)) {
    engine::Log::Warning("The saved game " + game.file + " cannot be read: it " + file.problem());
    done(std::nullopt);
    return;
  }
  done(bytes);
}

// Even when a conflicting copy was opened, the bytes go to "<name>.sav" beside it. The copies stay
// in place, and the fresh write time is what lets the next OpenSavedGame prefer this file over
// them.
void LocalGamesService::CommitSavedGame(const SavedGame& game, const std::string& bytes,
                                        std::function<void(bool)> done) {
  // The game's own file takes the commit; written whole, then put in place.
  const fs::path file = fs::path(game.file).parent_path() / (game.name + ".sav");
  std::string why;
  const bool ok = WriteWholeFile(file.string(), bytes, why);
  if (!ok)
    engine::Log::Warning("The saved game " + file.string() + " cannot be written (" + why +
                         "); the cloud copy is unchanged");
  if (done) done(ok);
}
