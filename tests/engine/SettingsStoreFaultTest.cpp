#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include <engine/SettingsStore.h>

#include "support/ForkedWriter.h"
#include "support/StoreLockHolder.h"
#include "support/WorldFixture.h"

namespace engine_tests {
namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;
using testing_support::LogCapture;
using testing_support::TempDir;
using Clock = std::chrono::steady_clock;

// A level's results as the store sees them: five values, one of them large enough to make
// the log grow.
const std::vector<std::string> kResultKeys = {"stars", "total", "coins", "score", "next"};
const std::string kBigText(256 * 1024, 'r');

void WriteResults(SettingsStore& store) {
  store.SetInt("stars", 3);
  store.SetInt("total", 42);
  store.SetInt("coins", 900);
  store.SetString("score", kBigText);
  store.SetInt("next", 7);
}

// How many of keys the file holds, read with a connection of our own.
int KeysInFile(const std::string& file, const std::vector<std::string>& keys) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  int found = 0;
  for (const std::string& key : keys) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM settings WHERE key=?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    found += sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return found;
}

void RunSql(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

std::vector<fs::path> NamesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
  return out;
}

// Something that keeps the store from committing until Clear().
class StoreFault {
 public:
  virtual ~StoreFault() = default;
  virtual void Clear() = 0;
};

// Another process holding the store's write lock.
class LockedByAnotherProcess : public StoreFault {
 public:
  explicit LockedByAnotherProcess(const std::string& file) : holder_(file) {
    EXPECT_TRUE(holder_.locked()) << "the other process holds the lock";
  }
  void Clear() override { holder_.Release(); }

 private:
  testing_support::StoreLockHolder holder_;
};

// A trigger that aborts every insert, added while the game runs.
class AbortingTrigger : public StoreFault {
 public:
  explicit AbortingTrigger(const std::string& file) : file_(file) {
    RunSql(file_, "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  }
  void Clear() override { RunSql(file_, "DROP TRIGGER refuse;"); }

 private:
  std::string file_;
};

// The files of the data folder cannot grow, as on a full disk.
class FullDisk : public StoreFault {
 public:
  explicit FullDisk(const std::string& file) {
    getrlimit(RLIMIT_FSIZE, &before_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    std::error_code ignored;
    const auto wal = fs::file_size(file + "-wal", ignored);
    const rlimit full{static_cast<rlim_t>(std::max<uintmax_t>(wal, fs::file_size(file))), before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
  }
  ~FullDisk() override { FullDisk::Clear(); }
  void Clear() override {
    setrlimit(RLIMIT_FSIZE, &before_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit before_{};
  sighandler_t previous_ = SIG_DFL;
};

// A store in a folder of its own that counts how often it says it is not saving.
struct CountingStore {
  explicit CountingStore(const std::string& name = "settings.db") : file(dir.file(name)), store(file) {
    store.OnUnsaved([this](const std::string&) { ++told; });
  }
  TempDir dir;
  std::string file;
  SettingsStore store;
  int told = 0;
};

struct FaultCase {
  const char* name;
  std::function<std::unique_ptr<StoreFault>(const std::string& file)> make;
  bool reportedAtOnce;  // busy is waited out a while before the player is told
};

// Each fault: the results are one transaction or nothing, the call does not wait for the
// fault, the game reads its results from memory, nothing says "saved" until the file has them,
// the player is told (once), and a retry after the fault is gone commits everything.
TEST(SettingsStoreFaultTest, ResultsAreCommittedWholeOnlyOnceTheFaultIsGone) {
  const FaultCase cases[] = {
      {"locked by another process", [](const std::string& f) { return std::make_unique<LockedByAnotherProcess>(f); },
       false},
      {"an insert-aborting trigger", [](const std::string& f) { return std::make_unique<AbortingTrigger>(f); }, true},
      {"a full disk", [](const std::string& f) { return std::make_unique<FullDisk>(f); }, true},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    CountingStore counted;
    SettingsStore& store = counted.store;
    const std::string& file = counted.file;
    const int& told = counted.told;
    store.SetInt("before", 1);
    ASSERT_TRUE(store.saved());

    LogCapture log;
    std::unique_ptr<StoreFault> fault = c.make(file);
    const Clock::time_point start = Clock::now();
    {
      SettingsStore::Batch results(store);
      WriteResults(store);
      EXPECT_FALSE(results.Commit());
    }
    store.LogWhenSaved("Saved the results");
    store.SetInt("after", 2);  // a single write meets the same fault
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500)) << "nothing waits for the fault";
    EXPECT_FALSE(store.saved());
    EXPECT_FALSE(log.Contains("Saved the results"));
    EXPECT_EQ(told, c.reportedAtOnce ? 1 : 0);
    EXPECT_EQ(store.GetInt("stars"), 3) << "the game goes on with its results in memory";
    EXPECT_EQ(store.GetString("score"), kBigText);
    EXPECT_EQ(store.GetInt("after"), 2);
    EXPECT_EQ(KeysInFile(file, kResultKeys), 0) << "none of the results reached the file";

    fault->Clear();
    std::this_thread::sleep_for(std::chrono::duration<double>(SettingsStore::kRetrySeconds));
    store.RetryPending();
    EXPECT_TRUE(store.saved());
    EXPECT_TRUE(log.Contains("Saved the results"));
    EXPECT_EQ(KeysInFile(file, kResultKeys), 5);
    EXPECT_EQ(KeysInFile(file, {"before", "after"}), 2);
    EXPECT_LE(told, 1) << "told once";
  }
}

TEST(SettingsStoreFaultTest, AStoreBusyForGoodIsReportedOnceAndKeepsTrying) {
  CountingStore counted;
  SettingsStore& store = counted.store;
  const std::string& file = counted.file;
  store.SetInt("before", 1);
  LockedByAnotherProcess lock(file);
  store.SetInt("coins", 5);
  const auto until =
      Clock::now() + std::chrono::duration<double>(SettingsStore::kBusyReportSeconds + 2 * SettingsStore::kRetrySeconds);
  int longestTry = 0;
  while (Clock::now() < until) {
    const Clock::time_point start = Clock::now();
    store.RetryPending();
    longestTry = std::max(longestTry, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                           Clock::now() - start)
                                                           .count()));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(counted.told, 1);
  EXPECT_LT(longestTry, 100) << "a try never waits for the lock";
  EXPECT_FALSE(store.saved());
  lock.Clear();
  store.RetryPending(1000);  // the last try before the game ends may wait
  EXPECT_TRUE(store.saved());
  EXPECT_EQ(KeysInFile(file, {"coins"}), 1);
}

TEST(SettingsStoreFaultTest, AStoreKeptInMemoryNeverSaysSaved) {
  LogCapture log;
  CountingStore counted("no/such/folder/settings.db");
  SettingsStore& store = counted.store;
  store.SetInt("coins", 5);
  store.SetInt("stars", 1);
  store.LogWhenSaved("Saved the results");
  EXPECT_EQ(store.GetInt("coins"), 5);
  EXPECT_FALSE(store.saved());
  EXPECT_EQ(counted.told, 1);
  EXPECT_FALSE(log.Contains("Saved the results"));
  EXPECT_TRUE(log.Contains("no/such/folder/settings.db' is not saving"));
}

// A store whose table would take writes and lose them (no unique key: a second row beside
// the first; a trigger: refused or changed) is moved aside whole, and logged, like a corrupt one.
TEST(SettingsStoreFaultTest, ASchemaNotOursIsMovedAsideAndKept) {
  const struct {
    const char* name;
    const char* sql;
  } cases[] = {
      {"no unique key", "CREATE TABLE settings(key TEXT, value); INSERT INTO settings VALUES('coins', 5);"},
      {"a trigger",
       "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL); INSERT INTO settings VALUES('coins', 5);"
       "CREATE TRIGGER keep BEFORE UPDATE ON settings BEGIN SELECT RAISE(IGNORE); END;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string file = dir.file("settings.db");
    RunSql(file, c.sql);
    LogCapture log;
    SettingsStore store(file);
    EXPECT_TRUE(log.Contains("no unique key or it has triggers"));
    EXPECT_TRUE(log.Contains("moved to"));
    const auto aside = NamesStartingWith(dir.path(), "settings.db.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(KeysInFile(aside.front().string(), {"coins"}), 1) << "the old progress is kept";
    store.SetInt("coins", 7);
    EXPECT_TRUE(store.saved());
    EXPECT_EQ(SettingsStore(file).GetInt("coins"), 7);
  }
}

// A game killed after at least 20 writes, each its own commit, its log left as the kill found it.
// Gives the number of writes it reported.
int KillAWriterOf(const std::string& file) {
  testing_support::ForkedWriter child([&](int reports) {
    SettingsStore store(file);
    for (int i = 1;; ++i) {
      store.SetInt("latest", i);
      if (i == 20 && write(reports, &i, sizeof i) != sizeof i) return;
    }
  });
  int written = 0;
  EXPECT_TRUE(child.Read(&written, sizeof written));
  child.Kill();
  return written;
}

void FlipByteAt(const std::string& path, std::streamoff at) {
  std::fstream damage(path, std::ios::in | std::ios::out | std::ios::binary);
  damage.seekg(at);
  const char byte = static_cast<char>(damage.get() ^ 0xff);
  damage.seekp(at);
  damage.put(byte);
}

// A killed game leaves its writes in the write-ahead log; a damaged log loses them when SQLite
// opens the store, which must be said.
TEST(SettingsStoreFaultTest, ADamagedWriteAheadLogIsLoggedAndKept) {
  TempDir dir;
  const std::string file = dir.file("settings.db");
  const int written = KillAWriterOf(file);
  ASSERT_GE(written, 20);
  const std::string wal = file + "-wal";
  ASSERT_GT(fs::file_size(wal), 32u + 24u + 512u);
  FlipByteAt(wal, 32 + 24 + 100);
  LogCapture log;
  SettingsStore store(file);
  EXPECT_TRUE(log.Contains("write-ahead log is damaged (frame 1 is damaged)"));
  EXPECT_EQ(NamesStartingWith(dir.path(), "settings.db-wal.damaged-").size(), 1u);
}

// A game killed between writing its last frame's header and its page leaves a commit frame
// that fails its checksum: that write was never reported as done, so nothing is said.
TEST(SettingsStoreFaultTest, ALastCommitCutShortIsNoDamage) {
  TempDir dir;
  const std::string file = dir.file("settings.db");
  const int written = KillAWriterOf(file);
  ASSERT_GE(written, 20);
  const std::string wal = file + "-wal";
  const auto size = fs::file_size(wal);
  ASSERT_GT(size, 32u + 24u + 512u);
  FlipByteAt(wal, static_cast<std::streamoff>(size - 100));  // the last frame's page, past its header
  LogCapture log;
  SettingsStore store(file);
  EXPECT_FALSE(log.Contains("write-ahead log is damaged")) << log.lines().front();
  EXPECT_GE(store.GetInt("latest"), written - 1);
}

}  // namespace
}  // namespace engine_tests
