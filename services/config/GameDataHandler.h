#pragma once
#include <engine/Object.h>

#include <optional>
#include <string>

#include "services/config/GameData.h"

// Keeps the services' local data record in memory and in its file (LocalGameDataPath): a
// JSON document of ours, written whole to a temporary file and renamed over the old one, so
// that a crash mid-write leaves the previous record. A file that cannot be read as a record is
// moved aside (never deleted) and counts as no file.
class GameDataHandler : public engine::Component {
  ENGINE_COMPONENT(GameDataHandler)
 public:
  static inline engine::Ref<GameDataHandler> Instance;

  // The record in memory; absent until loaded.
  std::optional<::GameData> GameData;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // Reads the file into memory (a new record when there is none or it is unreadable), then
  // writes it back.
  void NoInternetLoadGameData();
  // Writes record to path; does nothing while no record is in memory. False when it cannot be written.
  bool SetLocalData(const std::string& path, const ::GameData& record);
  // Writes the record in memory to its file.
  void Save();

  // The record in a file, or nothing when there is none or it is no record (then it is moved aside).
  static std::optional<::GameData> ReadFile(const std::string& path);
  static std::string ToText(const ::GameData& record);
  // A record written by ToText; nothing, with why, for anything else.
  static std::optional<::GameData> Parse(const std::string& text, std::string& problem);
  // Takes the record in text (from origin, for the log) into memory and its file; false, and
  // nothing changed, when it is no record.
  bool LoadFromText(const std::string& text, std::string_view origin);
};
