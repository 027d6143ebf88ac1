#include "engine/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // An empty view may have no data pointer, which SQLite would bind as NULL.
  sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Leaves a statement ready for its next use.
struct ResetAfter {
  sqlite3_stmt* stmt;
  ~ResetAfter() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

std::string_view TextOf(sqlite3_stmt* stmt) {
  // Asked for text, SQLite converts numbers and hands blobs over as they are.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 0))) : std::string_view();
}

// A number written as text: a whole number, or a decimal or exponent form read as a real.
std::optional<double> NumberIn(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  long long whole = 0;
  if (auto [ptr, ec] = std::from_chars(text.data(), end, whole); ec == std::errc() && ptr == end)
    return static_cast<double>(whole);
  double real = 0.0;
  // Only plain digits: "inf" and "nan" are no count of anything.
  if (auto [ptr, ec] = std::from_chars(text.data(), end, real, std::chars_format::general);
      ec == std::errc() && ptr == end && std::isfinite(real))
    return real;
  return std::nullopt;
}

// How a stored value reads in a log line: cut short, plain ASCII.
std::string Shown(std::string_view text) {
  constexpr size_t kLongest = 40;
  std::string out = "\"";
  for (const char c : text.substr(0, kLongest)) {
    const auto u = static_cast<unsigned char>(c);
    out += u < 0x20 || u >= 0x7f ? '?' : c;
  }
  return out + (text.size() > kLongest ? "...\"" : "\"");
}

// type is the column's type as first read: SQLite's own answer changes once the value is converted.
std::string Described(int type, sqlite3_stmt* stmt) {
  switch (type) {
    case SQLITE_INTEGER: return "the integer " + std::to_string(sqlite3_column_int64(stmt, 0));
    case SQLITE_FLOAT: return "the real " + std::string(TextOf(stmt));
    case SQLITE_BLOB: return "a blob " + Shown(TextOf(stmt));
    default: return "the text " + Shown(TextOf(stmt));
  }
}
}  // namespace

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) {
  if (store_.batchDepth_++ == 0) store_.Run("BEGIN IMMEDIATE", "begin a batch of writes");
}

SettingsStore::Batch::~Batch() { Commit(); }

bool SettingsStore::Batch::Commit() {
  if (!open_) return true;
  open_ = false;
  if (--store_.batchDepth_ > 0) return true;
  // A batch that cannot be committed is taken back whole rather than left half written.
  if (store_.Run("COMMIT", "commit a batch of writes")) return true;
  store_.Run("ROLLBACK", "take back a batch of writes");
  return false;
}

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

bool SettingsStore::Run(const char* sql, const char* what) const {
  if (!db_ || sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return db_ != nullptr;
  Log::Error(std::string("Settings store cannot ") + what + ": " + sqlite3_errmsg(db_));
  return false;
}

bool SettingsStore::Find(std::string_view key) const {
  if (!get_) return false;
  BindText(get_, 1, key);
  return sqlite3_step(get_) == SQLITE_ROW;
}

void SettingsStore::Repaired(std::string_view key, const std::string& what) const {
  if (repaired_.emplace(key).second) Log::Error("Settings store: \"" + std::string(key) + "\" holds " + what);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  if (!get_) return defaultValue;
  const ResetAfter reset{get_};
  if (!Find(key)) return defaultValue;
  const int type = sqlite3_column_type(get_, 0);
  std::optional<double> number;
  if (type == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(get_, 0);
    if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    number = static_cast<double>(v);
  } else if (type == SQLITE_FLOAT) {
    const double v = sqlite3_column_double(get_, 0);
    if (std::isfinite(v)) number = v;
  } else {
    number = NumberIn(TextOf(get_));
  }
  const int value =
      number ? static_cast<int>(std::trunc(std::clamp(*number, double{INT_MIN}, double{INT_MAX}))) : defaultValue;
  Repaired(key, Described(type, get_) + (number ? "; read as " : ", not a whole number; read as the default ") +
                    std::to_string(value));
  return value;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  if (!get_) return std::string(defaultValue);
  const ResetAfter reset{get_};
  if (!Find(key)) return std::string(defaultValue);
  const int type = sqlite3_column_type(get_, 0);
  std::string result(TextOf(get_));
  if (type != SQLITE_TEXT) Repaired(key, Described(type, get_) + "; read as " + Shown(result));
  return result;
}

bool SettingsStore::HasKey(std::string_view key) const {
  if (!get_) return false;
  const ResetAfter reset{get_};
  return Find(key);
}

void SettingsStore::SetInt(std::string_view key, int value) {
  if (!put_) return;
  repaired_.erase(std::string(key));
  BindText(put_, 1, key);
  sqlite3_bind_int64(put_, 2, value);
  Exec(put_);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  if (!put_) return;
  repaired_.erase(std::string(key));
  BindText(put_, 1, key);
  BindText(put_, 2, value);
  Exec(put_);
}

void SettingsStore::DeleteKey(std::string_view key) {
  if (!del_) return;
  BindText(del_, 1, key);
  Exec(del_);
}

void SettingsStore::DeleteAll() {
  repaired_.clear();
  Exec(clear_);
}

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
