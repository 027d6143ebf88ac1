#include "engine/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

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

// A number read as an int: truncated and held within int's range.
int Clamped(double number) { return static_cast<int>(std::trunc(std::clamp(number, double{INT_MIN}, double{INT_MAX}))); }

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// How long a read may wait for another process, and the first open for its set-up.
constexpr int kReadWaitMs = 200;
constexpr int kOpenWaitMs = 2000;

uint32_t Word(const unsigned char* p, bool bigEndian) {
  return bigEndian ? uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]
                   : uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

// SQLite's running checksum of a write-ahead log, over whole 8-byte steps.
void Checksum(const unsigned char* data, size_t size, bool bigEndian, uint32_t sum[2]) {
  for (size_t i = 0; i + 8 <= size; i += 8) {
    sum[0] += Word(data + i, bigEndian) + sum[1];
    sum[1] += Word(data + i + 4, bigEndian) + sum[0];
  }
}

// SQLite drops a write-ahead log's frames from the first whose checksum fails, without a word.
// Only a commit among the dropped frames loses a write reported as done: frames of an earlier
// round (other salts), a last frame cut short, or the unfinished transaction of a killed game
// (whose frames SQLite may rewrite in place, and whose last frame may have its header written
// but not yet its page) do not. Describes the loss, or nothing.
std::optional<std::string> WalDamage(const std::string& walPath) {
  std::ifstream in(walPath, std::ios::binary);
  if (!in) return std::nullopt;
  unsigned char header[32];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
  const uint32_t magic = Word(header, true);
  if (magic != 0x377f0682 && magic != 0x377f0683) return "its header is not a log's";
  const bool bigEndian = (magic & 1) != 0;
  uint32_t sum[2] = {0, 0};
  Checksum(header, 24, bigEndian, sum);
  if (sum[0] != Word(header + 24, true) || sum[1] != Word(header + 28, true)) return "its header is damaged";
  uint32_t pageSize = Word(header + 8, true);
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return "its page size is damaged";
  std::vector<unsigned char> frame(24 + size_t{pageSize});
  long firstBad = 0;
  for (long number = 1; in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
       ++number) {
    if (Word(frame.data() + 8, true) != Word(header + 16, true) || Word(frame.data() + 12, true) != Word(header + 20, true))
      break;  // an earlier round's frames
    if (firstBad == 0) {
      Checksum(frame.data(), 8, bigEndian, sum);
      Checksum(frame.data() + 24, pageSize, bigEndian, sum);
      if (sum[0] != Word(frame.data() + 16, true) || sum[1] != Word(frame.data() + 20, true)) firstBad = number;
    }
    const bool commits = Word(frame.data() + 4, true) != 0;
    if (firstBad != 0 && commits && number > firstBad) return "frame " + std::to_string(firstBad) + " is damaged";
  }
  return std::nullopt;
}
}  // namespace

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) { ++store_.batchDepth_; }

SettingsStore::Batch::~Batch() { Commit(); }

bool SettingsStore::Batch::Commit() {
  if (!open_) return true;
  open_ = false;
  if (--store_.batchDepth_ > 0) return true;
  return store_.Flush();
}

SettingsStore::SettingsStore(const std::string& path) : path_(path), asked_(path) {
  if (path_ != ":memory:") CheckWriteAheadLog();
  std::string why;
  Opened result = Open(why);
  // Games starting together on one data folder set the file up at once: SQLite may refuse
  // the others without waiting, so they try again for a while.
  for (const auto until = Clock::now() + std::chrono::milliseconds(kOpenWaitMs);
       result == Opened::Busy && Clock::now() < until;) {
    Close();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    result = Open(why);
  }
  if (result == Opened::Ok) return;
  Close();
  if (result == Opened::Unreadable) {
    // Not a readable database: keep the file for inspection and start afresh.
    if (MoveAside(why)) {
      result = Open(why);
      if (result == Opened::Ok) return;
      Close();
    }
  }
  // Anything else (a missing folder, no permission, a lock) leaves the file alone.
  Log::Error("Settings store '" + path_ + "' cannot be opened (" + why + "); progress is kept in memory only");
  path_ = ":memory:";
  fallback_ = true;
  Open(why);
}

SettingsStore::~SettingsStore() { Close(); }

SettingsStore::Opened SettingsStore::Open(std::string& why) {
  auto fail = [&](int rc) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    const int primary = rc & 0xff;
    if (IsBusy(rc)) return Opened::Busy;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Opened::Unreadable : Opened::Unavailable;
  };
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kOpenWaitMs);
  // WAL keeps every committed write in the log file before the call returns, so a
  // killed process loses nothing it was told was written; NORMAL skips the fsync per write.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=NORMAL;"
      "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);";
  rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
#ifdef __EMSCRIPTEN__
  // The page is the only user of its file system and has no write-ahead log: holding the lock
  // spares every read a look for a hot journal through the browser's file layer.
  rc = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE;", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  exclusive_ = true;
#endif
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(check);
  if (IsBusy(rc)) {
    sqlite3_finalize(check);
    return fail(rc);
  }
  const bool intact = rc == SQLITE_ROW &&
                      std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!intact) {
    why = "the integrity check failed";
    return Opened::Unreadable;
  }
  if (const Opened ours = Ours(); ours != Opened::Ok) {
    if (ours == Opened::Busy) return fail(sqlite3_extended_errcode(db_));
    why = "its settings table has no unique key or it has triggers";
    return ours;
  }
  if (!Prepare()) {
    // A database whose settings table has another shape is not ours to write into.
    if (IsBusy(sqlite3_extended_errcode(db_))) return fail(sqlite3_extended_errcode(db_));
    why = sqlite3_errmsg(db_);
    return Opened::Unreadable;
  }
  sqlite3_busy_timeout(db_, kReadWaitMs);
  return Opened::Ok;
}

SettingsStore::Opened SettingsStore::Ours() {
  // Without its unique key a write adds a row beside the old one; a trigger can refuse or
  // change writes that still report success.
  sqlite3_stmt* check = nullptr;
  const char* sql =
      "SELECT (SELECT count(*) FROM sqlite_master WHERE type='trigger'),"
      " (SELECT count(*) FROM pragma_table_info('settings') WHERE pk > 0),"
      " (SELECT count(*) FROM pragma_table_info('settings') WHERE name='key' AND pk = 1)";
  int rc = sqlite3_prepare_v2(db_, sql, -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  const bool ours = rc == SQLITE_ROW && sqlite3_column_int(check, 0) == 0 && sqlite3_column_int(check, 1) == 1 &&
                    sqlite3_column_int(check, 2) == 1;
  sqlite3_finalize(check);
  if (IsBusy(rc)) return Opened::Busy;
  return ours ? Opened::Ok : Opened::Unreadable;
}

void SettingsStore::CheckWriteAheadLog() const {
  const std::string wal = path_ + "-wal";
  const std::optional<std::string> damage = WalDamage(wal);
  if (!damage) return;
  // SQLite drops the damaged part as it opens: a copy keeps it for inspection.
  std::string copy = wal + ".damaged-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                                            std::chrono::system_clock::now().time_since_epoch())
                                                            .count());
  std::error_code ec;
  fs::copy_file(wal, copy, fs::copy_options::skip_existing, ec);
  Log::Error("Settings store '" + path_ + "': its write-ahead log is damaged (" + *damage +
             "); SQLite drops the writes from there on, so the last results saved before may be lost" +
             (ec ? std::string() : "; the log is kept as '" + copy + "'"));
}

bool SettingsStore::Prepare() {
  return sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key=?1", -1, &get_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1, &put_,
                            nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key=?1", -1, &del_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM settings", -1, &clear_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &version_, nullptr) == SQLITE_OK;
}

void SettingsStore::Close() {
  for (sqlite3_stmt** s : {&get_, &put_, &del_, &clear_, &version_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  exclusive_ = false;
  dataVersion_ = -1;
  read_.clear();
}

bool SettingsStore::MoveAside(const std::string& why) {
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
  Log::Error("Settings store '" + path_ + "' is not a readable database of ours (" + why + "); moved to '" + aside +
             "' and starting with empty settings");
  return true;
}

bool SettingsStore::Exec(sqlite3_stmt* stmt) const {
  if (!stmt) return false;
  const int rc = sqlite3_step(stmt);
  // Reset below would replace the error's message.
  const bool done = rc == SQLITE_DONE || rc == SQLITE_ROW;
  if (done) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  return done;
}

bool SettingsStore::Unchanged() const {
  if (exclusive_) return true;
  const ResetAfter reset{version_};
  const long long version = sqlite3_step(version_) == SQLITE_ROW ? sqlite3_column_int64(version_, 0) : -1;
  const bool same = version >= 0 && version == dataVersion_;
  dataVersion_ = version;
  return same;
}

const SettingsStore::Stored& SettingsStore::Find(std::string_view key) const {
  static const Stored kAbsent;
  if (!get_) return kAbsent;
  if (!Unchanged()) read_.clear();
  if (const auto found = read_.find(key); found != read_.end()) return found->second;
  const ResetAfter reset{get_};
  BindText(get_, 1, key);
  const int rc = sqlite3_step(get_);
  // A read that failed (the file busy too long) is tried again next time.
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return kAbsent;
  Stored value;
  if (rc == SQLITE_ROW) {
    // The type first: SQLite's own answer changes once the value is converted to text.
    value.type = sqlite3_column_type(get_, 0);
    if (value.type == SQLITE_INTEGER) value.integer = sqlite3_column_int64(get_, 0);
    if (value.type == SQLITE_FLOAT) value.real = sqlite3_column_double(get_, 0);
    value.text = TextOf(get_);
  }
  return read_.emplace(key, std::move(value)).first->second;
}

std::string SettingsStore::Described(const Stored& value) {
  switch (value.type) {
    case SQLITE_INTEGER: return "the integer " + std::to_string(value.integer);
    case SQLITE_FLOAT: return "the real " + value.text;
    case SQLITE_BLOB: return "a blob " + Shown(value.text);
    default: return "the text " + Shown(value.text);
  }
}

void SettingsStore::Repaired(std::string_view key, const std::string& what) const {
  if (repaired_.emplace(key).second) Log::Error("Settings store: \"" + std::string(key) + "\" holds " + what);
}

const SettingsStore::Pending* SettingsStore::PendingOf(std::string_view key, bool& hidden) const {
  const auto found = pending_.find(key);
  if (found != pending_.end()) return &found->second;
  hidden = pendingClear_;
  return nullptr;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  bool hidden = false;
  if (const Pending* pending = PendingOf(key, hidden)) {
    if (const auto* number = std::get_if<long long>(pending)) return Clamped(static_cast<double>(*number));
    const auto* text = std::get_if<std::string>(pending);
    const std::optional<double> number = text ? NumberIn(*text) : std::nullopt;
    return number ? Clamped(*number) : defaultValue;
  }
  if (hidden) return defaultValue;
  const Stored& stored = Find(key);
  std::optional<double> number;
  switch (stored.type) {
    case 0: return defaultValue;
    case SQLITE_INTEGER:
      if (stored.integer >= INT_MIN && stored.integer <= INT_MAX) return static_cast<int>(stored.integer);
      number = static_cast<double>(stored.integer);
      break;
    case SQLITE_FLOAT:
      if (std::isfinite(stored.real)) number = stored.real;
      break;
    default: number = NumberIn(stored.text);
  }
  const int value = number ? Clamped(*number) : defaultValue;
  Repaired(key, Described(stored) + (number ? "; read as " : ", not a whole number; read as the default ") +
                    std::to_string(value));
  return value;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  bool hidden = false;
  if (const Pending* pending = PendingOf(key, hidden)) {
    if (const auto* number = std::get_if<long long>(pending)) return std::to_string(*number);
    if (const auto* text = std::get_if<std::string>(pending)) return *text;
    return std::string(defaultValue);
  }
  if (hidden) return std::string(defaultValue);
  const Stored& stored = Find(key);
  if (stored.type == 0) return std::string(defaultValue);
  if (stored.type != SQLITE_TEXT) Repaired(key, Described(stored) + "; read as " + Shown(stored.text));
  return stored.text;
}

bool SettingsStore::HasKey(std::string_view key) const {
  bool hidden = false;
  if (const Pending* pending = PendingOf(key, hidden)) return !std::holds_alternative<std::monostate>(*pending);
  return !hidden && Find(key).type != 0;
}

void SettingsStore::Write(std::string_view key, Pending value) {
  if (!put_) return;
  repaired_.erase(std::string(key));
  if (const auto found = read_.find(key); found != read_.end()) read_.erase(found);
  pending_.insert_or_assign(std::string(key), std::move(value));
  if (batchDepth_ == 0) Flush();
}

void SettingsStore::SetInt(std::string_view key, int value) { Write(key, static_cast<long long>(value)); }

void SettingsStore::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

void SettingsStore::DeleteKey(std::string_view key) { Write(key, std::monostate{}); }

void SettingsStore::DeleteAll() {
  if (!clear_) return;
  repaired_.clear();
  read_.clear();
  pending_.clear();
  pendingClear_ = true;
  if (batchDepth_ == 0) Flush();
}

bool SettingsStore::WriteAll() {
  if (pendingClear_ && !Exec(clear_)) return false;
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* stmt = std::holds_alternative<std::monostate>(value) ? del_ : put_;
    BindText(stmt, 1, key);
    if (const auto* number = std::get_if<long long>(&value)) sqlite3_bind_int64(stmt, 2, *number);
    if (const auto* text = std::get_if<std::string>(&value)) BindText(stmt, 2, *text);
    if (!Exec(stmt)) return false;
  }
  return true;
}

bool SettingsStore::Flush(int waitMs) {
  if (!HasPending()) return !fallback_;
  if (!db_) return false;
  const Clock::time_point now = Clock::now();
  nextTry_ = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kRetrySeconds));
  // Never wait for another process here: the writes stay in memory and are tried again.
  sqlite3_busy_timeout(db_, waitMs);
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db_, kReadWaitMs);
  if (rc == SQLITE_OK) {
    rc = WriteAll() ? sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) : sqlite3_extended_errcode(db_);
  }
  if (rc == SQLITE_OK) {
    pending_.clear();
    pendingClear_ = false;
    busySince_.reset();
    if (fallback_) {
      savedLines_.clear();
      Unsaved("it could not be opened");
      return false;
    }
    told_ = false;
    for (const std::string& line : savedLines_) Log::Info(line);
    savedLines_.clear();
    return true;
  }
  const std::string why = sqlite3_errmsg(db_);
  for (sqlite3_stmt* stmt : {put_, del_, clear_}) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  // One transaction or nothing: a write that failed takes the others back with it.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (!IsBusy(rc)) {
    Unsaved(why);
    return false;
  }
  if (!busySince_) {
    busySince_ = now;
    Log::Warning("Settings store '" + path_ + "' is busy with another program; " + std::to_string(pending_.size()) +
                 " writes are kept in memory and tried again");
  }
  if (now - *busySince_ >= std::chrono::duration<double>(kBusyReportSeconds)) Unsaved("it stays busy: " + why);
  return false;
}

void SettingsStore::RetryPending(int waitMs) {
  if (!HasPending() || batchDepth_ > 0 || (waitMs == 0 && Clock::now() < nextTry_)) return;
  Flush(waitMs);
}

void SettingsStore::LogWhenSaved(std::string line) {
  if (saved())
    Log::Info(line);
  else if (!fallback_)
    savedLines_.push_back(std::move(line));
}

void SettingsStore::Unsaved(const std::string& why) {
  if (told_) return;
  told_ = true;
  Log::Error("Settings store '" + asked_ + "' is not saving (" + why +
             "); progress is kept in memory until it can be written");
  if (onUnsaved_) onUnsaved_(why);
}

namespace Settings {
namespace {
std::unique_ptr<SettingsStore>& Current() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}

std::function<void(const std::string&)>& Listener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}
}  // namespace

void Open(const std::string& path) {
  Current() = std::make_unique<SettingsStore>(path);
  Current()->OnUnsaved(Listener());
}
void UseInMemory() { Current() = std::make_unique<SettingsStore>(":memory:"); }
void OnUnsaved(std::function<void(const std::string&)> listener) {
  Listener() = std::move(listener);
  if (Current()) Current()->OnUnsaved(Listener());
}
SettingsStore& Store() {
  if (!Current()) UseInMemory();
  return *Current();
}
}  // namespace Settings

}  // namespace engine
