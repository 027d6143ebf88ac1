/*
 * Keeps analytics events in an SQLite queue on disk and posts them in batches to a collector
 * server. Add stores an event and trims the oldest ones over capacity; Update calls SendBatch at
 * intervals, and the answer deletes just the events the server accepted, so the others are sent
 * again. One batch is under way at a time, marked by sending_. A player's opt-out closes the queue
 * and deletes its files.
 */
#include "services/analytics/AnalyticsCollector.h"

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/SettingsStore.h>
#include <engine/Time.h>
#include <engine/web/WebRequest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "core/RunState.h"
#include "services/StartUpState.h"
#include "services/config/MakerServer.h"

ENGINE_REGISTER_COMPONENT(AnalyticsCollector);
RAILRUN_RUN_STATE(Process, AnalyticsCollector::Instance);

namespace {

using Json = nlohmann::json;

// Wall-clock seconds, so event times can step back when the system clock is set.
long long Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A statement run to its end; rows go to onRow.
bool Query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& bind,
           const std::function<void(sqlite3_stmt*)>& onRow = {}) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
  if (bind) bind(stmt);
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
    if (onRow) onRow(stmt);
  sqlite3_finalize(stmt);
  // A step that fails gives false as well, although onRow may already have received some rows by
  // then.
  return rc == SQLITE_DONE;
}

std::string Text(sqlite3_stmt* stmt, int column) {
  const auto* text = sqlite3_column_text(stmt, column);
  // SQLite returns a null pointer for a NULL value, and a std::string must not be built from one.
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

AnalyticsCollector::~AnalyticsCollector() { Close(); }

void AnalyticsCollector::Awake() {
  Instance = this;
  path_ = engine::Application::persistentDataPath() + "/analytics.db";
  if (engine::Settings::GetInt(kOptOutKey) == 1)
    ApplyOptOut();
  else
    Open();
}

void AnalyticsCollector::OnDestroy() {
  if (sending_) sending_->Dispose();
  Close();
}

bool AnalyticsCollector::Open() {
  if (db_) return true;
  // Two attempts: the first may find an unreadable file and move it aside, and the second then
  // creates a new queue in its place.
  for (int attempt = 0; attempt < 2; ++attempt) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
      // Another game on the same data folder may hold the queue for a moment: wait for it.
      sqlite3_busy_timeout(db_, kLockWaitMs);
      // SQLite reads the file only when it is first needed, so a file that is no database usually
      // passes the open above and is found out here.
      rc = sqlite3_exec(db_,
                        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                        "CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL);"
                        "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);",
                        nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) break;
    // A failed open usually still leaves a handle. Its message has to be copied before Close
    // releases it.
    const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    if (rc != SQLITE_NOTADB && rc != SQLITE_CORRUPT) {
      // Busy, locked or out of reach: a live queue is never moved aside; opened again on the next event.
      engine::Log::Warning("Analytics: the event queue " + path_ + " cannot be opened now (" + why + ")");
      return false;
    }
    // Not a queue of ours: kept aside, never deleted, and a new one begins.
    const std::string aside = path_ + ".unreadable-" + std::to_string(Now());
    std::error_code failed;
    std::filesystem::rename(path_, aside, failed);
    engine::Log::Warning("Analytics: " + path_ + " is no event queue; " +
                         (failed ? "it cannot be moved aside" : "kept as " + aside));
    if (failed) break;
  }
  if (!db_) engine::Log::Error("Analytics: no event queue can be opened at " + path_ + "; events are not kept");
  return db_ != nullptr;
}

void AnalyticsCollector::Close() {
  if (db_) sqlite3_close(db_);
  // Clearing the handle lets Close run twice, as it does when the destructor follows OnDestroy,
  // and tells Add to open the queue again.
  db_ = nullptr;
}

void AnalyticsCollector::ApplyOptOut() {
  if (sending_) sending_->Dispose();
  sending_.reset();
  // The request and the database are let go before the files are removed, so nothing here still
  // uses them.
  Close();
  std::error_code ignored;
  if (std::filesystem::remove(path_, ignored))
    engine::Log::Info("Analytics: the player opted out; the queue is deleted");
  // The write-ahead log can hold events that have not reached the main file, so deleting the main
  // file alone would leave some behind.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix, ignored);
}

std::string AnalyticsCollector::InstallId() const {
  std::string id;
  Query(db_, "SELECT value FROM meta WHERE key = 'install'", {}, [&](sqlite3_stmt* s) { id = Text(s, 0); });
  if (!id.empty()) return id;
  // One id per queue: with the queue's own sequence numbers it names every event once.
  std::random_device random;
  const std::string fresh = std::to_string(random()) + std::to_string(random()) + "-" + std::to_string(Now());
  Query(db_, "INSERT OR REPLACE INTO meta (key, value) VALUES ('install', ?)",
        [&](sqlite3_stmt* s) { sqlite3_bind_text(s, 1, fresh.c_str(), -1, SQLITE_TRANSIENT); });
  return fresh;
}

int AnalyticsCollector::queued() const {
  int n = 0;
  if (db_) Query(db_, "SELECT COUNT(*) FROM events", {}, [&](sqlite3_stmt* s) { n = sqlite3_column_int(s, 0); });
  return n;
}

int AnalyticsCollector::dropped() const {
  int n = 0;
  // The count is stored as text and sqlite3_column_int converts it, "12" to 12. Without a row n
  // stays 0.
  if (db_)
    Query(db_, "SELECT value FROM meta WHERE key = 'dropped'", {},
          [&](sqlite3_stmt* s) { n = sqlite3_column_int(s, 0); });
  return n;
}

void AnalyticsCollector::Add(const std::string& service, const std::string& name, const Json& parameters) {
  // Read for each event, so an opt-out made during the run takes effect, and deletes the queue, at
  // the next Add.
  if (engine::Settings::GetInt(kOptOutKey) == 1) {
    if (db_) ApplyOptOut();
    return;
  }
  if (!db_ && !Open()) return;
  const std::string body =
      Json{{"service", service}, {"name", name}, {"parameters", parameters}, {"time", Now()}}.dump();
  Query(db_, "INSERT INTO events (body) VALUES (?)",
        [&](sqlite3_stmt* s) { sqlite3_bind_text(s, 1, body.c_str(), -1, SQLITE_TRANSIENT); });
  // If capacity were 100 and the new event made 103 rows, over would be 3: the three lowest
  // sequence numbers go and the dropped count grows by 3. The new event itself has the highest
  // number and is the last to go.
  const int over = queued() - capacity;
  if (over <= 0) return;
  Query(db_, "DELETE FROM events WHERE seq IN (SELECT seq FROM events ORDER BY seq LIMIT ?)",
        [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 1, over); });
  SetDropped(dropped() + over);
}

void AnalyticsCollector::SetDropped(int count) {
  const std::string total = std::to_string(count);
  Query(db_, "INSERT OR REPLACE INTO meta (key, value) VALUES ('dropped', ?)",
        [&](sqlite3_stmt* s) { sqlite3_bind_text(s, 1, total.c_str(), -1, SQLITE_TRANSIENT); });
}

std::vector<Json> AnalyticsCollector::Pending(int limit) const {
  std::vector<Json> events;
  if (!db_) return events;
  const std::string install = InstallId();
  Query(
      db_, "SELECT seq, body FROM events ORDER BY seq LIMIT ?",
      [limit](sqlite3_stmt* s) { sqlite3_bind_int(s, 1, limit); },
      [&](sqlite3_stmt* s) {
        // Parsing without exceptions marks a damaged body as discarded, which is no object. It is
        // sent as an empty object with its id, so the server can accept it and it leaves the queue
        // like any other.
        Json event = Json::parse(Text(s, 1), nullptr, false);
        if (!event.is_object()) event = Json::object();
        // Install id "abc" and row 7 give "abc:7", the form that the answer to SendBatch takes
        // apart again.
        event["id"] = install + ":" + std::to_string(sqlite3_column_int64(s, 0));
        events.push_back(std::move(event));
      });
  return events;
}

void AnalyticsCollector::Update() {
  // Unscaled time keeps the interval running while the game is paused by a time scale of 0.
  sinceSend_ += engine::Time::unscaledDeltaTime();
  if (sinceSend_ < kSendInterval) return;
  sinceSend_ = 0.0f;
  SendBatch();
}

void AnalyticsCollector::SendBatch() {
  const StartUpState* startUp = StartUpState::Instance.get();
  if (!db_ || sending_ || !startUp || !startUp->internetAvailable() || !startUp->startupDone()) return;
  const std::string address = MakerServer::At(collectorURL);
  if (address.empty()) return;
  const std::vector<Json> events = Pending();
  if (events.empty()) return;
  const std::string install = InstallId();
  // Remembered for the answer: if 5 were told and 2 more are dropped while the batch is under way,
  // the stored count goes from 7 to 2, and those 2 are told next time.
  const int told = dropped();
  const Json batch = {{"install", install}, {"dropped", told}, {"events", events}};
  sending_ = engine::WebRequest::Post(address, batch.dump(), "application/json", {});
  sending_->OnDone([self = engine::Ref<AnalyticsCollector>(this), install, told](const engine::WebRequest& answer) {
    AnalyticsCollector* collector = self.get();
    if (!collector) return;
    // Cleared before the reply is judged, because a refused batch must also leave the way free for
    // the next one.
    collector->sending_.reset();
    // A failed request becomes a null value here, so it takes the same branch as an answer without
    // a usable list.
    const Json reply = answer.succeeded() ? Json::parse(answer.text(), nullptr, false) : Json();
    if (!reply.is_object() || !reply.contains("accepted") || !reply["accepted"].is_array()) {
      engine::Log::Warning("Analytics: the collector did not take the batch (" +
                           (answer.succeeded() ? std::string("no acknowledgement") : answer.error()) +
                           "); it is sent again later");
      return;
    }
    const std::string prefix = install + ":";
    int removed = 0;
    for (const Json& id : reply["accepted"]) {
      // An id that is not text or belongs to another install is skipped, since its number could
      // match an unrelated row of this queue.
      if (!id.is_string() || !id.get<std::string>().starts_with(prefix)) continue;
      const std::string seq = id.get<std::string>().substr(prefix.size());
      // The number is bound as text, "7" for "abc:7"; the column's integer affinity converts it
      // for the comparison.
      Query(collector->db_, "DELETE FROM events WHERE seq = ?",
            [&](sqlite3_stmt* s) { sqlite3_bind_text(s, 1, seq.c_str(), -1, SQLITE_TRANSIENT); });
      ++removed;
    }
    // The server has been told of the dropped events.
    if (removed > 0) collector->SetDropped(std::max(0, collector->dropped() - told));
    // More waiting: the next batch goes at once.
    if (collector->queued() > 0) collector->sinceSend_ = kSendInterval;
  });
}
