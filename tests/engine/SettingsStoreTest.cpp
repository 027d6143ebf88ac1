#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <engine/SettingsStore.h>

#include "support/WorldFixture.h"

namespace engine_tests {
namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;
using testing_support::LogCapture;
using testing_support::TempDir;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files in dir whose name starts with prefix.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
  return out;
}

// The stored SQLite type of a key's value, read with a connection of our own.
std::string StoredType(const std::string& file, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT typeof(value) FROM settings WHERE key=?1", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::string type = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
  sqlite3_finalize(st);
  sqlite3_close(db);
  return type;
}

class SettingsStoreTest : public testing::Test {
 protected:
  TempDir dir;
  std::string file = dir.file("settings.db");
};

TEST_F(SettingsStoreTest, AbsentAndMistypedValuesReadAsTheDefault) {
  SettingsStore store(file);
  ASSERT_TRUE(store.ok());
  store.SetInt("coins", 250);
  store.SetString("trains", "1000000000");
  store.SetString("digits", "5");
  struct Case {
    const char* key;
    int intValue;       // GetInt(key, -7)
    std::string text;   // GetString(key, "dflt")
    bool present;
  };
  const Case cases[] = {
      {"absent", -7, "dflt", false},
      {"coins", 250, "dflt", true},            // an int does not read as a string
      {"trains", -7, "1000000000", true},      // a string does not read as an int
      {"digits", -7, "5", true},               // not even a string of digits
      {"Coins", -7, "dflt", false},            // keys are case-sensitive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.GetInt(c.key, -7), c.intValue);
    EXPECT_EQ(store.GetString(c.key, "dflt"), c.text);
    EXPECT_EQ(store.HasKey(c.key), c.present);
  }
  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetString("absent"), "");
}

TEST_F(SettingsStoreTest, EmptyStringsAndKeysAreValues) {
  SettingsStore store(file);
  store.SetString("blank", "");
  EXPECT_TRUE(store.HasKey("blank"));
  EXPECT_EQ(store.GetString("blank", "dflt"), "") << "an empty string is stored, not absent";
  store.SetInt("", 3);
  EXPECT_EQ(store.GetInt(""), 3);
  store.SetString("weird", std::string("a\0b", 3));
  EXPECT_EQ(store.GetString("weird"), std::string("a\0b", 3));
}

TEST_F(SettingsStoreTest, WritesReplaceTypeAndDeletesRemove) {
  SettingsStore store(file);
  store.SetInt("k", 1);
  store.SetString("k", "one");
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k"), "one");
  store.SetInt("k", 2);
  EXPECT_EQ(store.GetInt("k"), 2);
  EXPECT_EQ(store.GetString("k", "none"), "none");
  store.SetInt("min", INT32_MIN);
  store.SetInt("max", INT32_MAX);
  EXPECT_EQ(store.GetInt("min"), INT32_MIN);
  EXPECT_EQ(store.GetInt("max"), INT32_MAX);

  store.DeleteKey("k");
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
    writer.SetInt("level", 13);
    EXPECT_EQ(reader.GetInt("level"), 13);
  }
  EXPECT_EQ(StoredType(file, "level"), "integer");
  EXPECT_EQ(StoredType(file, "name"), "text");
  SettingsStore again(file);
  EXPECT_EQ(again.GetInt("level"), 13);
  EXPECT_EQ(again.GetString("name"), "Steam");
}

TEST_F(SettingsStoreTest, CorruptFileIsMovedAsideLoggedAndReplaced) {
  const std::string garbage = "this is not a database, just some text that got here\n";
  for (int round = 0; round < 2; ++round) {
    { std::ofstream(file, std::ios::binary) << garbage; }
    LogCapture log;
    SettingsStore store(file);
    EXPECT_TRUE(store.ok());
    EXPECT_EQ(store.path(), file);
    EXPECT_TRUE(log.Contains("is not a readable database; moved to")) << "round " << round;
    EXPECT_FALSE(store.HasKey("anything"));
    store.SetInt("fresh", 1);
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
  EXPECT_FALSE(log.Contains("moved to"));
  EXPECT_TRUE(fs::exists(dir.file("settings.db/keep.txt")));
  EXPECT_TRUE(FilesStartingWith(dir.path(), "settings.db.unreadable").empty());
  store.SetInt("k", 5);
  EXPECT_EQ(store.GetInt("k"), 5) << "the game goes on with a store in memory";

  LogCapture log2;
  SettingsStore missingFolder(dir.file("no/such/folder/settings.db"));
  EXPECT_TRUE(log2.Contains("cannot be opened"));
  missingFolder.SetString("s", "v");
  EXPECT_EQ(missingFolder.GetString("s"), "v");
}

TEST_F(SettingsStoreTest, TheGameStoreIsInMemoryUntilOpened) {
  engine::Settings::UseInMemory();
  engine::Settings::SetInt("x", 1);
  EXPECT_EQ(engine::Settings::GetInt("x"), 1);
  engine::Settings::Open(file);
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
    fs::remove(file);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      engine::Log::SetStderrEnabled(false);
      SettingsStore store(file);
      for (int i = 1;; ++i) {
        store.SetInt("count" + std::to_string(i), i);
        store.SetString("text" + std::to_string(i), std::string(static_cast<size_t>(i % 50), 'x'));
        store.SetInt("latest", i);
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
      }
    }
    close(fds[1]);
    int acked = 0, n = 0;
    while (acked < killAfter && read(fds[0], &n, sizeof n) == sizeof n) acked = n;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    while (read(fds[0], &n, sizeof n) == sizeof n) acked = n;  // reports sent before the kill
    close(fds[0]);
    ASSERT_GE(acked, killAfter);

    LogCapture log;
    SettingsStore store(file);
    EXPECT_TRUE(log.lines().empty()) << "the store opens cleanly";
    EXPECT_GE(store.GetInt("latest"), acked);
    for (int i = 1; i <= acked; ++i) {
      ASSERT_EQ(store.GetInt("count" + std::to_string(i), -1), i) << "write " << i << " of " << acked;
      ASSERT_EQ(store.GetString("text" + std::to_string(i), "?"), std::string(static_cast<size_t>(i % 50), 'x'));
    }
  }
}

}  // namespace
}  // namespace engine_tests
