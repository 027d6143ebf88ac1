/*
 * Loads the local data record at start, keeps it in memory and writes it back on pause or on
 * request. Both the file and LoadFromText go through Parse, which accepts only JSON carrying the
 * format mark that ToText adds. Writing is blocked until a record is in memory, so the member must
 * be set before SetLocalData or Save is called.
 */
#include "services/config/GameDataHandler.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/OutsideFile.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/RunState.h"
#include "services/GameConstants_Quillon.h"
#include "services/JsonRecord.h"
#include "services/WholeFile.h"

ENGINE_REGISTER_COMPONENT(GameDataHandler);
RAILRUN_RUN_STATE(Process, GameDataHandler::Instance);

namespace {

// Marks the file as ours; a file without it is no record.
constexpr std::string_view kFormat = "RailRun GameData 1";

void MoveAside(const std::string& path, const std::string& why) {
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // The seconds since 1970 tell one kept file from another, as in
  // "GameData.dat.unreadable-1700000000".
  const std::string aside = path + ".unreadable-" + std::to_string(stamp);
  std::error_code failed;
  // The error_code form does not throw on a failed rename; the failure only changes the log text.
  std::filesystem::rename(path, aside, failed);
  engine::Log::Warning(path + " is no data record (" + why + "); " +
                       (failed ? "it could not be moved aside: " + failed.message() : "kept as " + aside) +
                       "; a new record is made");
}

}  // namespace

void GameDataHandler::Awake() { Instance = this; }

void GameDataHandler::Start() { NoInternetLoadGameData(); }

void GameDataHandler::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void GameDataHandler::OnApplicationPause(bool paused) {
  // A mobile system may end a paused app without further notice, so this can be the last chance to
  // save.
  if (paused) Save();
}

void GameDataHandler::NoInternetLoadGameData() {
  const std::string& path = GameConstants_Quillon::LocalGameDataPath();
  // The leading :: names the type, which the member of the same name hides inside this class.
  GameData = ReadFile(path).value_or(::GameData{});
  SetLocalData(path, *GameData);
}

void GameDataHandler::Save() {
  if (GameData) SetLocalData(GameConstants_Quillon::LocalGameDataPath(), *GameData);
}

std::string GameDataHandler::ToText(const ::GameData& record) {
  ::GameData copy = record;
  nlohmann::json document = JsonRecord::Write(copy);
  document["format"] = kFormat;
  return document.dump(1);
}

std::optional<::GameData> GameDataHandler::ReadFile(const std::string& path) {
  engine::OutsideFile file(path, engine::OutsideFile::Kind::SavedData);
  // No file is normal on a first start, so nothing is logged.
  if (file.missing()) return std::nullopt;
  std::string text;
  if (!file.ReadAll(text)) {
    engine::Log::Warning(path + " cannot be read: it " + file.problem() + "; a new record is made");
    return std::nullopt;
  }
  std::string problem;
  std::optional<::GameData> record = Parse(text, problem);
  // Has to happen before returning, because the caller then writes a new record to the same path.
  if (!record) MoveAside(path, problem);
  return record;
}

std::optional<::GameData> GameDataHandler::Parse(const std::string& text, std::string& problem) {
  // The last argument turns exceptions off; bad text gives a discarded value instead.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    problem = "not a JSON document";
    return std::nullopt;
  }
  const auto format = document.find("format");
  // The order matters: find() must have hit before the value is looked at, and get<std::string>()
  // throws on a value that is no string.
  if (format == document.end() || !format->is_string() || format->get<std::string>() != kFormat) {
    problem = "not of the format \"" + std::string(kFormat) + "\"";
    return std::nullopt;
  }
  ::GameData record;
  const std::vector<std::string> problems = JsonRecord::Read(document, record);
  // One bad field refuses the whole record, unlike the remote configuration, where single defaults
  // are kept. Only the first problem is reported.
  if (!problems.empty()) {
    problem = problems.front();
    return std::nullopt;
  }
  return record;
}

bool GameDataHandler::LoadFromText(const std::string& text, std::string_view origin) {
  std::string problem;
  std::optional<::GameData> record = Parse(text, problem);
  if (!record) {
    engine::Log::Warning(std::string(origin) + " is no data record (" + problem + "); it is not taken");
    return false;
  }
  // Set before Save, which does nothing without a record.
  GameData = std::move(record);
  Save();
  return true;
}

bool GameDataHandler::SetLocalData(const std::string& path, const ::GameData& record) {
  if (!GameData) return false;
  // Written whole before it replaces the old file: a crash leaves one or the other.
  std::string why;
  if (!WriteWholeFile(path, ToText(record), why)) {
    engine::Log::Error("Cannot write " + path + ": " + why + "; the data record is not saved");
    return false;
  }
  return true;
}
