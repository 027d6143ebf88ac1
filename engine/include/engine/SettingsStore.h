#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Integers and strings under string keys, kept in an SQLite file. Every write is
// committed before it returns. A file that is not a readable database is moved
// aside (never deleted) and replaced by an empty store.
class SettingsStore {
 public:
  // ":memory:" gives a store that lives only as long as the object.
  explicit SettingsStore(const std::string& path);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  const std::string& path() const { return path_; }
  bool ok() const { return db_ != nullptr; }

 private:
  enum class Opened { Ok, Unreadable, Unavailable };
  Opened Open(std::string& why);
  void Close();
  bool Prepare();
  bool MoveAside();
  void Exec(sqlite3_stmt* stmt) const;

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
};

// The game's settings store: the file "settings.db" in the data folder once opened,
// an in-memory store until then.
namespace Settings {
void Open(const std::string& path);
void UseInMemory();
SettingsStore& Store();
inline int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
inline void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
inline std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
  return Store().GetString(key, defaultValue);
}
inline void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
inline bool HasKey(std::string_view key) { return Store().HasKey(key); }
inline void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
inline void DeleteAll() { Store().DeleteAll(); }
}  // namespace Settings

}  // namespace engine
