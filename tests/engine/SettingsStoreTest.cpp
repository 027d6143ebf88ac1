/*
 * Exercises engine::SettingsStore against real SQLite files: typed reads and their defaults,
 * batches, values of unexpected types, files that cannot be used, and writers killed without
 * warning. Most tests act through a store on the fixture's path and then check from outside it,
 * with a second store, a raw SQLite connection or the contents of the folder. The raw helpers
 * address the settings table directly, so a store must have created it first. The kill tests write
 * in a forked child, which reports through a pipe so that the parent knows what had finished
 * before the kill.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <engine/SettingsStore.h>

#include "support/ForkedWriter.h"
#include "support/WorldFixture.h"

namespace engine_tests {
namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;
using testing_support::LogCapture;
using testing_support::TempDir;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators skip no whitespace, so the result is byte for byte what the file
  // holds; a file that cannot be opened gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files in dir whose name starts with prefix.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  // The iteration order is unspecified and subfolders are not entered, so callers rely on the
  // number of matches and not on their order.
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
  return out;
}

// The stored SQLite type of a key's value, read with a connection of our own.
std::string StoredType(const std::string& file, const std::string& key) {
  sqlite3* db = nullptr;
  // Read-only, so that a missing database is not created by looking at it.
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT typeof(value) FROM settings WHERE key=?1", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  // The column text belongs to the statement, so it is copied into the string before the finalize
  // below. A missing key gives "", which is no SQLite type name and so fails any comparison with
  // one.
  std::string type = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
  sqlite3_finalize(st);
  sqlite3_close(db);
  return type;
}

class SettingsStoreTest : public testing::Test {
 protected:
  TempDir dir;
  // Members are initialised in declaration order, so dir has to stay above file.
  std::string file = dir.file("settings.db");
};

TEST_F(SettingsStoreTest, AbsentValuesReadAsTheDefaultAndValuesAsTheOtherType) {
  SettingsStore store(file);
  ASSERT_TRUE(store.ok());
  store.SetInt("coins", 250);
  store.SetString("name", "Steam");
  store.SetString("digits", "5");
  struct Case {
    const char* key;
    int intValue;       // GetInt(key, -7)
    std::string text;   // GetString(key, "dflt")
    bool present;
  };
  const Case cases[] = {
      {"absent", -7, "dflt", false},
      {"coins", 250, "250", true},   // an int reads as its digits
      {"name", -7, "Steam", true},   // text that is no number reads as the default
      {"digits", 5, "5", true},      // a number written as text is still the number
      {"Coins", -7, "dflt", false},  // keys are case-sensitive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.GetInt(c.key, -7), c.intValue);
    EXPECT_EQ(store.GetString(c.key, "dflt"), c.text);
    EXPECT_EQ(store.HasKey(c.key), c.present);
  }
  // Without a second argument the defaults are 0 and the empty string.
  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetString("absent"), "");
}

// Values as another program (or an older game) may have left them, written with SQL of our own.
void StoreRaw(const std::string& file, const std::string& key, const std::string& sqlValue) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  // The value is pasted in as an SQL literal instead of being bound, so the caller chooses the
  // stored type: '7' in quotes is text, 11 an integer, X'6869' a blob. The key is pasted between
  // quotes too and must not contain one. Replacing lets the same key be written again.
  const std::string sql = "INSERT OR REPLACE INTO settings(key, value) VALUES('" + key + "', " + sqlValue + ")";
  // A failed ASSERT returns from this helper only; the calling test is marked failed but runs on.
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

TEST_F(SettingsStoreTest, NumbersAreReadWhateverTypeSQLiteHoldsAndTheRepairIsLogged) {
  struct Case {
    const char* sql;  // the stored value, as an SQL literal
    int read;         // GetInt(key, -7)
    const char* logged;
  };
  // Fractions are cut towards zero (-3.5 gives -3) and finite numbers beyond an int are clamped,
  // so 1e300 gives INT_MAX. The literal 9e999 overflows a double to infinity, which is refused and
  // gives the default. The blob X'3432' holds the bytes of the characters 4 and 2 and reads as 42.
  const Case cases[] = {
      {"'1500'", 1500, "holds the text \"1500\"; read as 1500"},
      {"' +17 '", 17, "read as 17"},
      {"'-40'", -40, "read as -40"},
      {"'12.9'", 12, "read as 12"},
      {"'2e3'", 2000, "read as 2000"},
      {"12.9", 12, "holds the real 12.9; read as 12"},
      {"-3.5", -3, "read as -3"},
      {"1e300", INT_MAX, "read as 2147483647"},
      {"9999999999", INT_MAX, "holds the integer 9999999999; read as 2147483647"},
      {"-9999999999", INT_MIN, "read as -2147483648"},
      {"'99999999999999999999'", INT_MAX, "read as 2147483647"},
      {"X'3432'", 42, "holds a blob \"42\"; read as 42"},
      {"'abc'", -7, "holds the text \"abc\", not a whole number; read as the default -7"},
      {"''", -7, "not a whole number"},
      {"'12 coins'", -7, "not a whole number"},
      {"'inf'", -7, "not a whole number"},
      {"'nan'", -7, "not a whole number"},
      {"9e999", -7, "holds the real Inf, not a whole number"},
      {"X'00ff'", -7, "holds a blob \"??\", not a whole number"},
  };
  {
    // Opened and closed at once just to create the table that StoreRaw inserts into.
    SettingsStore create(file);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    StoreRaw(file, "coins", c.sql);
    // A new store for each case has not yet reported "coins", so every case gets its one log line
    // although they all share the key.
    SettingsStore store(file);
    LogCapture log;
    EXPECT_EQ(store.GetInt("coins", -7), c.read);
    // The second read must give the same value without adding a second line.
    EXPECT_EQ(store.GetInt("coins", -7), c.read);
    ASSERT_EQ(log.lines().size(), 1u) << "logged once per key";
    EXPECT_NE(log.lines()[0].find("Settings store: \"coins\" holds "), std::string::npos) << "names the key";
    EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
    // Once written back the value is an integer again and reads without a word.
    store.SetInt("coins", store.GetInt("coins", -7));
    // Drops the earlier report, so the check below concerns only the read after the write.
    log.Clear();
    EXPECT_EQ(store.GetInt("coins", -7), c.read);
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST_F(SettingsStoreTest, StringsReadNumbersAndBlobsAsTheirTextAndSayItOnce) {
  {
    SettingsStore create(file);
  }
  StoreRaw(file, "trains", "1111111111");
  // The bytes 0x68 0x69 are the text "hi".
  StoreRaw(file, "blob", "X'6869'");
  SettingsStore store(file);
  LogCapture log;
  EXPECT_EQ(store.GetString("trains"), "1111111111");
  EXPECT_EQ(store.GetString("trains"), "1111111111");
  EXPECT_EQ(store.GetString("blob"), "hi");
  EXPECT_TRUE(log.Contains("\"trains\" holds the integer 1111111111; read as \"1111111111\""));
  EXPECT_TRUE(log.Contains("\"blob\" holds a blob \"hi\""));
  // Three reads but two lines, since the repeated read of "trains" is silent.
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SettingsStoreTest, ABatchIsCommittedWholeWhenItEnds) {
  SettingsStore store(file);
  // A second connection sees only what has been committed, so it shows what the batch has let out
  // so far.
  SettingsStore other(file);
  store.SetInt("before", 1);
  {
    SettingsStore::Batch batch(store);
    store.SetInt("a", 1);
    {
      SettingsStore::Batch inner(store);
      store.SetString("b", "two");
      // True here does not mean the value is in the file: the checks through other below still
      // find no "b" after the inner batch has ended.
      EXPECT_TRUE(inner.Commit()) << "an inner batch waits for the outer one";
    }
    store.SetInt("before", 2);
    EXPECT_EQ(store.GetInt("a"), 1) << "the batch's own reads see its writes";
    EXPECT_EQ(store.GetString("b"), "two");
    EXPECT_FALSE(other.HasKey("a")) << "nothing is committed before the batch ends";
    EXPECT_FALSE(other.HasKey("b"));
    EXPECT_EQ(other.GetInt("before"), 1);
    EXPECT_TRUE(batch.Commit());
    EXPECT_TRUE(batch.Commit()) << "a second commit is nothing";
    EXPECT_EQ(other.GetInt("a"), 1);
  }
  EXPECT_EQ(other.GetString("b"), "two");
  EXPECT_EQ(other.GetInt("before"), 2);
  store.SetInt("after", 3);
  EXPECT_EQ(other.GetInt("after"), 3) << "single writes commit at once again";
}

// A child process opens a batch, writes into it, says so and waits to be killed: nothing of
// the batch may be in the store afterwards, and everything committed before it must be.
TEST_F(SettingsStoreTest, KilledBatchLeavesNoneOfItsWrites) {
  // The store is opened inside the child because an SQLite connection must not be carried across a
  // fork.
  testing_support::ForkedWriter child([this](int reports) {
    SettingsStore store(file);
    store.SetInt("committed", 1);
    SettingsStore::Batch batch(store);
    for (int i = 0; i < 2000; ++i) store.SetString("batch" + std::to_string(i), std::string(100, 'x'));
    // Overwrites a value committed before the batch. The parent must read 1 again, which shows
    // that updates are undone as well as new keys.
    store.SetInt("committed", 2);
    const char ready = 1;
    // Sent after the last write of the batch, so the parent cannot kill the child before all of
    // them are pending.
    if (write(reports, &ready, 1) != 1) return;
    // Never returns, so the batch's destructor does not run and the kill alone ends it. The loop
    // is there because pause() comes back after a handled signal.
    for (;;) pause();
  });
  char ready = 0;
  ASSERT_TRUE(child.Read(&ready, 1));
  EXPECT_TRUE(child.Kill());
  LogCapture log;
  SettingsStore store(file);
  EXPECT_TRUE(log.lines().empty()) << "the store opens cleanly";
  EXPECT_EQ(store.GetInt("committed"), 1);
  EXPECT_FALSE(store.HasKey("batch0"));
  EXPECT_FALSE(store.HasKey("batch1999"));
}

TEST_F(SettingsStoreTest, EmptyStringsAndKeysAreValues) {
  SettingsStore store(file);
  store.SetString("blank", "");
  EXPECT_TRUE(store.HasKey("blank"));
  EXPECT_EQ(store.GetString("blank", "dflt"), "") << "an empty string is stored, not absent";
  store.SetInt("", 3);
  EXPECT_EQ(store.GetInt(""), 3);
  // The explicit length keeps the zero byte and what follows it; built from a plain C string the
  // value would end after "a".
  store.SetString("weird", std::string("a\0b", 3));
  EXPECT_EQ(store.GetString("weird"), std::string("a\0b", 3));
}

TEST_F(SettingsStoreTest, WritesReplaceTypeAndDeletesRemove) {
  SettingsStore store(file);
  store.SetInt("k", 1);
  store.SetString("k", "one");
  // "one" is no number, so the default comes back and not the 1 it replaced.
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k"), "one");
  EXPECT_EQ(StoredType(file, "k"), "text");
  store.SetInt("k", 2);
  EXPECT_EQ(store.GetInt("k"), 2);
  EXPECT_EQ(StoredType(file, "k"), "integer");
  store.SetInt("min", INT32_MIN);
  store.SetInt("max", INT32_MAX);
  EXPECT_EQ(store.GetInt("min"), INT32_MIN);
  EXPECT_EQ(store.GetInt("max"), INT32_MAX);

  store.DeleteKey("k");
  // Deleting a key that does not exist must leave the store as it was.
  store.DeleteKey("never there");
  EXPECT_FALSE(store.HasKey("k"));
  EXPECT_TRUE(store.HasKey("min"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("min"));
  EXPECT_FALSE(store.HasKey("max"));
  store.SetInt("after", 1);
  EXPECT_EQ(store.GetInt("after"), 1);
}

TEST_F(SettingsStoreTest, ValuesAreCommittedAtOnceWithTheirSQLiteTypesAndSurviveReopening) {
  {
    SettingsStore writer(file);
    writer.SetInt("level", 12);
    writer.SetString("name", "Steam");
    // Another connection sees each write as soon as the call returns.
    SettingsStore reader(file);
    EXPECT_EQ(reader.GetInt("level"), 12);
    // The reader has already read the 12, so it must notice this commit and not return the value
    // it kept.
    writer.SetInt("level", 13);
    EXPECT_EQ(reader.GetInt("level"), 13);
  }
  EXPECT_EQ(StoredType(file, "level"), "integer");
  EXPECT_EQ(StoredType(file, "name"), "text");
  SettingsStore again(file);
  EXPECT_EQ(again.GetInt("level"), 13);
  EXPECT_EQ(again.GetString("name"), "Steam");
}

// Reads are kept in memory: whatever another connection (or program) commits in between must
// still be seen, and what the store itself writes at once.
TEST_F(SettingsStoreTest, ValuesKeptFromEarlierReadsGiveWayToAnyLaterCommit) {
  SettingsStore store(file);
  store.SetInt("coins", 10);
  store.SetInt("stars", 3);
  store.SetString("name", "Steam");
  // These reads give the store something to keep, including that "level" is absent, so each change
  // made from outside below contradicts an earlier answer.
  EXPECT_EQ(store.GetInt("coins"), 10);
  EXPECT_EQ(store.GetInt("stars"), 3);
  EXPECT_EQ(store.GetString("name"), "Steam");
  EXPECT_FALSE(store.HasKey("level"));
  StoreRaw(file, "coins", "11");
  StoreRaw(file, "name", "42");  // now an integer
  StoreRaw(file, "level", "'7'");
  EXPECT_EQ(store.GetInt("coins"), 11);
  EXPECT_EQ(store.GetString("name"), "42");
  EXPECT_EQ(store.GetInt("level"), 7);
  // Not touched from outside, so it must still read as before.
  EXPECT_EQ(store.GetInt("stars"), 3);
  {
    SettingsStore other(file);
    other.DeleteKey("stars");
  }
  EXPECT_FALSE(store.HasKey("stars"));
  store.SetInt("coins", 12);
  EXPECT_EQ(store.GetInt("coins"), 12);
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("level"));
  EXPECT_EQ(store.GetInt("coins", -1), -1);
}

TEST_F(SettingsStoreTest, CorruptFileIsMovedAsideLoggedAndReplaced) {
  const std::string garbage = "this is not a database, just some text that got here\n";
  // The second round puts garbage over the store made in the first, so a second bad file must be
  // moved aside without replacing the one already kept.
  for (int round = 0; round < 2; ++round) {
    { std::ofstream(file, std::ios::binary) << garbage; }
    LogCapture log;
    SettingsStore store(file);
    EXPECT_TRUE(store.ok());
    EXPECT_EQ(store.path(), file);
    EXPECT_TRUE(log.Contains("is not a readable database of ours (") && log.Contains("); moved to")) << "round " << round;
    EXPECT_FALSE(store.HasKey("anything"));
    store.SetInt("fresh", 1);
    // Read through another store, because the first could answer from memory even if nothing had
    // reached the disk.
    EXPECT_EQ(SettingsStore(file).GetInt("fresh"), 1) << "the new store is a real file";
  }
  // Both bad files are kept, each under its own name.
  const auto aside = FilesStartingWith(dir.path(), "settings.db.unreadable-");
  ASSERT_EQ(aside.size(), 2u);
  for (const auto& p : aside) EXPECT_EQ(ReadFile(p), garbage);
}

TEST_F(SettingsStoreTest, DatabaseOfAnotherShapeIsMovedAside) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  // A valid SQLite file whose settings table has neither a key nor a value column, so it is
  // refused for its shape and not for its format.
  sqlite3_exec(db, "CREATE TABLE settings(name TEXT); INSERT INTO settings VALUES('x');", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  LogCapture log;
  SettingsStore store(file);
  EXPECT_TRUE(log.Contains("moved to"));
  store.SetInt("k", 1);
  EXPECT_EQ(store.GetInt("k"), 1);
  EXPECT_EQ(FilesStartingWith(dir.path(), "settings.db.unreadable-").size(), 1u);
}

TEST_F(SettingsStoreTest, StoreThatCannotBeOpenedIsLeftAloneAndKeptInMemory) {
  fs::create_directories(file);  // a folder where the file should be
  { std::ofstream(dir.file("settings.db/keep.txt")) << "keep"; }
  LogCapture log;
  SettingsStore store(file);
  EXPECT_TRUE(log.Contains("cannot be opened"));
  // A path that cannot be opened is no proof of a corrupt file, so nothing may be renamed; here
  // that would carry off the folder with keep.txt in it.
  EXPECT_FALSE(log.Contains("moved to"));
  EXPECT_TRUE(fs::exists(dir.file("settings.db/keep.txt")));
  EXPECT_TRUE(FilesStartingWith(dir.path(), "settings.db.unreadable").empty());
  store.SetInt("k", 5);
  EXPECT_EQ(store.GetInt("k"), 5) << "the game goes on with a store in memory";

  LogCapture log2;
  // SQLite creates a missing file but not missing folders, so this open fails as well.
  SettingsStore missingFolder(dir.file("no/such/folder/settings.db"));
  EXPECT_TRUE(log2.Contains("cannot be opened"));
  missingFolder.SetString("s", "v");
  EXPECT_EQ(missingFolder.GetString("s"), "v");
}

TEST_F(SettingsStoreTest, TheGameStoreIsInMemoryUntilOpened) {
  // The Settings functions share one store for the whole process. Starting in memory gives a known
  // state, and the same call at the end keeps later tests off this test's file.
  engine::Settings::UseInMemory();
  engine::Settings::SetInt("x", 1);
  EXPECT_EQ(engine::Settings::GetInt("x"), 1);
  engine::Settings::Open(file);
  // Opening switches to another store; what was set in memory is not carried over.
  EXPECT_FALSE(engine::Settings::HasKey("x"));
  engine::Settings::SetString("y", "z");
  EXPECT_EQ(engine::Settings::Store().path(), file);
  engine::Settings::DeleteKey("y");
  EXPECT_FALSE(engine::Settings::HasKey("y"));
  engine::Settings::SetInt("a", 1);
  engine::Settings::DeleteAll();
  EXPECT_FALSE(engine::Settings::HasKey("a"));
  engine::Settings::UseInMemory();
}

// A child process writes numbered values in a loop and reports each finished write
// through a pipe; it is killed without warning. Every reported write must be readable.
TEST_F(SettingsStoreTest, KilledWriterLosesNoAcknowledgedWrite) {
  for (const int killAfter : {1, 150, 400}) {
    SCOPED_TRACE(killAfter);
    // Each round starts without the database, so values from the round before cannot pass for this
    // one's.
    fs::remove(file);
    testing_support::ForkedWriter child([this](int reports) {
      SettingsStore store(file);
      for (int i = 1;; ++i) {
        store.SetInt("count" + std::to_string(i), i);
        // Lengths run from 0 to 49 and start over: i = 50 stores an empty string, i = 51 one
        // character. The "?" default in the check below tells a stored empty string from a missing
        // one.
        store.SetString("text" + std::to_string(i), std::string(static_cast<size_t>(i % 50), 'x'));
        store.SetInt("latest", i);
        // Reported only after all three writes have returned, so receiving i vouches for the three
        // values of every round up to i.
        if (write(reports, &i, sizeof i) != sizeof i) return;
      }
    });
    int acked = 0, n = 0;
    while (acked < killAfter && child.Read(&n, sizeof n)) acked = n;
    // The kill has to come before the remaining reports are drained, as a living child would keep
    // sending them without end.
    EXPECT_TRUE(child.Kill());
    while (child.Read(&n, sizeof n)) acked = n;  // reports sent before the kill
    ASSERT_GE(acked, killAfter);

    LogCapture log;
    SettingsStore store(file);
    EXPECT_TRUE(log.lines().empty()) << "the store opens cleanly";
    // May be larger than the last report, since the child can be killed after writing "latest" and
    // before reporting it.
    EXPECT_GE(store.GetInt("latest"), acked);
    for (int i = 1; i <= acked; ++i) {
      ASSERT_EQ(store.GetInt("count" + std::to_string(i), -1), i) << "write " << i << " of " << acked;
      ASSERT_EQ(store.GetString("text" + std::to_string(i), "?"), std::string(static_cast<size_t>(i % 50), 'x'));
    }
  }
}

}  // namespace
}  // namespace engine_tests
