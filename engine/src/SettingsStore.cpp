#include "engine/SettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <filesystem>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // An empty view may have no data pointer, which SQLite would bind as NULL.
  sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}
}  // namespace

SettingsStore::SettingsStore(const std::string& path) : path_(path) {
  std::string why;
  Opened result = Open(why);
  if (result == Opened::Ok) return;
  Close();
  if (result == Opened::Unreadable) {
    // Not a readable database: keep the file for inspection and start afresh.
    if (MoveAside()) {
      result = Open(why);
      if (result == Opened::Ok) return;
      Close();
    }
  }
  // Anything else (a missing folder, no permission, a lock) leaves the file alone.
  Log::Error("Settings store '" + path_ + "' cannot be opened (" + why + "); progress is kept in memory only");
  path_ = ":memory:";
  Open(why);
}

SettingsStore::~SettingsStore() { Close(); }

SettingsStore::Opened SettingsStore::Open(std::string& why) {
  auto fail = [&](int rc) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Opened::Unreadable : Opened::Unavailable;
  };
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  // WAL keeps every committed write in the log file before the call returns, so a
  // killed process loses nothing it was told was written; NORMAL skips the fsync per write.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=NORMAL;"
      "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);";
  rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(check);
  const bool intact = rc == SQLITE_ROW &&
                      std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!intact) {
    why = "the integrity check failed";
    return Opened::Unreadable;
  }
  if (!Prepare()) {
    // A database whose settings table has another shape is not ours to write into.
    why = sqlite3_errmsg(db_);
    return Opened::Unreadable;
  }
  return Opened::Ok;
}

bool SettingsStore::Prepare() {
  return sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key=?1", -1, &get_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1, &put_,
                            nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key=?1", -1, &del_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM settings", -1, &clear_, nullptr) == SQLITE_OK;
}

void SettingsStore::Close() {
  for (sqlite3_stmt** s : {&get_, &put_, &del_, &clear_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SettingsStore::MoveAside() {
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  // A fresh name each time: renaming onto an earlier copy would delete it.
  std::string aside = path_ + ".unreadable-" + std::to_string(stamp);
  for (int n = 2; fs::exists(aside); ++n) aside = path_ + ".unreadable-" + std::to_string(stamp) + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path_, aside, ec);
  if (ec) {
    Log::Error("Settings store '" + path_ + "' is not a readable database and cannot be moved aside: " +
               ec.message());
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::rename(path_ + suffix, aside + suffix, ec);
  }
  Log::Error("Settings store '" + path_ + "' is not a readable database; moved to '" + aside +
             "' and starting with empty settings");
  return true;
}

void SettingsStore::Exec(sqlite3_stmt* stmt) const {
  if (!stmt) return;
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW)
    Log::Error(std::string("Settings store write failed: ") + sqlite3_errmsg(db_));
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  if (!get_) return defaultValue;
  BindText(get_, 1, key);
  int result = defaultValue;
  if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_type(get_, 0) == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(get_, 0);
    if (v >= INT_MIN && v <= INT_MAX) result = static_cast<int>(v);
  }
  sqlite3_reset(get_);
  sqlite3_clear_bindings(get_);
  return result;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::string result(defaultValue);
  if (!get_) return result;
  BindText(get_, 1, key);
  if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_type(get_, 0) == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
    result.assign(text, static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
  }
  sqlite3_reset(get_);
  sqlite3_clear_bindings(get_);
  return result;
}

bool SettingsStore::HasKey(std::string_view key) const {
  if (!get_) return false;
  BindText(get_, 1, key);
  const bool found = sqlite3_step(get_) == SQLITE_ROW;
  sqlite3_reset(get_);
  sqlite3_clear_bindings(get_);
  return found;
}

void SettingsStore::SetInt(std::string_view key, int value) {
  if (!put_) return;
  BindText(put_, 1, key);
  sqlite3_bind_int64(put_, 2, value);
  Exec(put_);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  if (!put_) return;
  BindText(put_, 1, key);
  BindText(put_, 2, value);
  Exec(put_);
}

void SettingsStore::DeleteKey(std::string_view key) {
  if (!del_) return;
  BindText(del_, 1, key);
  Exec(del_);
}

void SettingsStore::DeleteAll() { Exec(clear_); }

namespace Settings {
namespace {
std::unique_ptr<SettingsStore>& Current() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}
}  // namespace

void Open(const std::string& path) { Current() = std::make_unique<SettingsStore>(path); }
void UseInMemory() { Current() = std::make_unique<SettingsStore>(":memory:"); }
SettingsStore& Store() {
  if (!Current()) UseInMemory();
  return *Current();
}
}  // namespace Settings

}  // namespace engine
