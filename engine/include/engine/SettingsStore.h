#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Integers and strings under string keys, kept in an SQLite file. Every write is
// committed before it returns, unless a Batch gathers it with others. A file that is not a
// readable database of ours (corrupt, or another shape: no unique key, triggers) is moved
// aside (never deleted) and replaced by an empty store.
//
// Writes that cannot be committed (the file is busy with another process, read-only, full,
// or refuses them) are kept in memory, read back from there, and tried again by
// RetryPending(): a busy file is never waited for on the caller's thread.
//
// Reads take whatever SQLite holds: an integer written as text (or as a real, or a blob of
// digits) is still that integer, clamped to an int; text that is no number reads as the
// default. A value read other than as stored is logged, once per key and run. Values once read
// are kept in memory and read again only after another connection has committed.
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
    // Ends the batch now; false (and logged) when its writes could not be committed yet: they
    // stay in memory until a retry commits them. Inside another batch it commits nothing yet
    // and gives true.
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

  // Every write so far is committed to the file asked for (not one kept in memory instead).
  bool saved() const { return !fallback_ && !HasPending(); }
  // Logs line once everything written so far is committed; at once when it is.
  void LogWhenSaved(std::string line);
  // Tries the writes kept in memory again, at most every kRetrySeconds; waitMs > 0 waits that
  // long for a busy file (for the last try before the game ends).
  void RetryPending(int waitMs = 0);
  // Told once, with the reason, when writes are not reaching the file; again only after they did.
  void OnUnsaved(std::function<void(const std::string&)> listener) { onUnsaved_ = std::move(listener); }

  static constexpr double kRetrySeconds = 0.5;
  // A file busy this long is reported as not saving (the retries go on).
  static constexpr double kBusyReportSeconds = 3.0;

 private:
  using Clock = std::chrono::steady_clock;
  // A write not yet committed: deleted, an integer or a text.
  using Pending = std::variant<std::monostate, long long, std::string>;
  enum class Opened { Ok, Unreadable, Unavailable, Busy };
  Opened Open(std::string& why);
  void Close();
  bool Prepare();
  Opened Ours();
  bool MoveAside(const std::string& why);
  void CheckWriteAheadLog() const;
  bool Exec(sqlite3_stmt* stmt) const;
  // A value as SQLite holds it: its type as first read (0 when the key has no row), and its text
  // (a blob's bytes) as SQLite gives it.
  struct Stored {
    int type = 0;
    long long integer = 0;
    double real = 0.0;
    std::string text;
  };
  // The key's stored value, from memory unless another connection has committed since it was read.
  const Stored& Find(std::string_view key) const;
  // False when another connection may have changed the file since the last read.
  bool Unchanged() const;
  static std::string Described(const Stored& value);
  void Repaired(std::string_view key, const std::string& what) const;
  bool HasPending() const { return !pending_.empty() || pendingClear_; }
  // The pending write of key, if any; absent() when a pending DeleteAll hides the stored one.
  const Pending* PendingOf(std::string_view key, bool& hidden) const;
  void Write(std::string_view key, Pending value);
  // Commits the pending writes in one transaction; false when they stay pending.
  bool Flush(int waitMs = 0);
  bool WriteAll();
  void Unsaved(const std::string& why);

  std::string path_;
  std::string asked_;  // the file asked for, whatever path_ fell back to
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  sqlite3_stmt* version_ = nullptr;
  bool exclusive_ = false;  // no other connection can write the file
  mutable long long dataVersion_ = -1;
  mutable std::map<std::string, Stored, std::less<>> read_;  // what the file held, as read
  int batchDepth_ = 0;
  mutable std::unordered_set<std::string> repaired_;  // keys whose odd value was logged
  std::map<std::string, Pending, std::less<>> pending_;
  bool pendingClear_ = false;  // a DeleteAll not committed yet
  std::vector<std::string> savedLines_;  // logged once the pending writes are committed
  bool fallback_ = false;  // the file asked for could not be opened: the store is in memory
  bool told_ = false;
  std::optional<Clock::time_point> busySince_;
  Clock::time_point nextTry_{};
  std::function<void(const std::string&)> onUnsaved_;
};

// The game's settings store: the file "settings.db" in the data folder once opened,
// an in-memory store until then.
namespace Settings {
void Open(const std::string& path);
// Given to every store opened from now on (see SettingsStore::OnUnsaved).
void OnUnsaved(std::function<void(const std::string&)> listener);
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
