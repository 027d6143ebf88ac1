#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Integers and strings under string keys, kept in an SQLite file. Every write is
// committed before it returns, unless a Batch gathers it with others. A file that is not a
// readable database is moved aside (never deleted) and replaced by an empty store.
//
// Reads take whatever SQLite holds: an integer written as text (or as a real, or a blob of
// digits) is still that integer, clamped to an int; text that is no number reads as the
// default. A value read other than as stored is logged, once per key and run.
class SettingsStore {
 public:
  // Writes made while a Batch lives are committed together when the outermost one ends: a
  // process killed in between keeps all of them or none. Reads see them at once.
  class Batch {
   public:
    explicit Batch(SettingsStore& store);
    ~Batch();  // commits, unless Commit() did
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Ends the batch now; false (and logged) when its writes could not be committed and are
    // taken back. Inside another batch it commits nothing yet and gives true.
    bool Commit();

   private:
    SettingsStore& store_;
    bool open_ = true;
  };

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
  bool Run(const char* sql, const char* what) const;
  // Binds key to the read statement and steps it; true when the key has a row (reset after use).
  bool Find(std::string_view key) const;
  void Repaired(std::string_view key, const std::string& what) const;

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  int batchDepth_ = 0;
  mutable std::unordered_set<std::string> repaired_;  // keys whose odd value was logged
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
// Gathers the game store's writes into one commit (see SettingsStore::Batch).
class Batch : public SettingsStore::Batch {
 public:
  Batch() : SettingsStore::Batch(Store()) {}
};
}  // namespace Settings

}  // namespace engine
