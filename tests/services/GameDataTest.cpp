/*
 * Checks how the local game data record is created, written, read back and recovered when its file
 * is damaged. Each test starts with no file on disk and a new GameDataHandler, which loads in its
 * first frame, so a test that runs no frame sees the state before loading. Results are compared
 * both in handler->GameData and in the file, read again through ReadFile.
 */
#include <engine/Object.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "services/GameConstants_Quillon.h"
#include "services/config/GameDataHandler.h"
#include "support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty text, not an error.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class GameDataTest : public testing_support::WorldTest {
 protected:
  // The old file is removed before the component is added, so the handler cannot pick up a record
  // from an earlier run. The destructor removes by prefix, which also takes the copies kept aside.
  GameDataTest() {
    fs::remove(path);
    handler = &engine::Object::Create("PluginManager").AddComponent<GameDataHandler>();
  }
  ~GameDataTest() override {
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
      if (entry.path().filename().string().starts_with("GameData.dat")) fs::remove(entry.path());
  }
  // Initialised before the constructor's body runs, which already uses it.
  const std::string& path = GameConstants_Quillon::LocalGameDataPath();
  GameDataHandler* handler;
};

TEST_F(GameDataTest, AFirstLaunchWritesAFreshRecord) {
  EXPECT_FALSE(handler->GameData.has_value()) << "absent until loaded";
  Frames(1);
  ASSERT_TRUE(handler->GameData.has_value());
  EXPECT_EQ(*handler->GameData, GameData{});
  const auto onDisk = GameDataHandler::ReadFile(path);
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_FALSE(onDisk->isRated);
  EXPECT_TRUE(onDisk->miniMoregames.empty());
}

// The record holds what a writer could easily spoil: letters outside ASCII, quotes, a line break,
// an empty entry and a negative version.
TEST_F(GameDataTest, ARecordReadsBackExactlyAsItWasWritten) {
  Frames(1);
  GameData record;
  record.isRated = true;
  record.miniMoregames = {"com.quillon.a", "ünïcode \"quoted\"\n", ""};
  record.miniMoregamesVersion = -7;
  ASSERT_TRUE(handler->SetLocalData(path, record));
  EXPECT_EQ(GameDataHandler::ReadFile(path), record);
  EXPECT_FALSE(fs::exists(path + ".writing")) << "the temporary file is renamed over the record";
  handler->NoInternetLoadGameData();
  EXPECT_EQ(handler->GameData, record) << "a load replaces the record in memory";
}

// No frame is run, so GameData is still absent. Saving must then be refused, or defaults could
// overwrite a good record that has not been read yet.
TEST_F(GameDataTest, NothingIsWrittenBeforeARecordIsLoaded) {
  EXPECT_FALSE(handler->SetLocalData(path, GameData{}));
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(GameDataTest, AnUnreadableFileIsKeptAsideAndCountsAsNoFile) {
  // Not JSON at all, no format member, a wrong kind for isRated, a list at the top, and a format
  // that is a list or a number. Valid JSON alone is not enough: the format must be there as text.
  const char* contents[] = {"garbage \x01\x02",
                            R"({"isRated": true})",
                            R"({"format": "RailRun GameData 1", "isRated": "yes"})",
                            "[]",
                            R"({"format": ["RailRun GameData 1"], "isRated": true})",
                            R"({"format": 1})"};
  for (const char* content : contents) {
    { std::ofstream(path) << content; }
    handler->NoInternetLoadGameData();
    EXPECT_EQ(handler->GameData, GameData{}) << content;
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
      const std::string name = entry.path().filename().string();
      // The end of the kept file's name is not fixed, so the copy is recognised by its prefix and
      // its content. The copies are removed after each round, so that a round counts only its own.
      if (name.starts_with("GameData.dat.unreadable-") && Read(entry.path().string()) == content) ++aside;
    }
    EXPECT_EQ(aside, 1) << "kept aside, never deleted: " << content;
    EXPECT_TRUE(GameDataHandler::ReadFile(path).has_value()) << "a good record is written in its place";
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
      if (entry.path().filename().string().starts_with("GameData.dat.unreadable-")) fs::remove(entry.path());
  }
}

TEST_F(GameDataTest, PausingWritesTheRecord) {
  Frames(1);
  handler->GameData->isRated = true;
  // Only the change to paused may write. The resume comes first, while the file still holds false,
  // so a write at that point would show.
  world().SetApplicationPaused(false);
  EXPECT_FALSE(GameDataHandler::ReadFile(path)->isRated) << "a resume writes nothing";
  world().SetApplicationPaused(true);
  EXPECT_TRUE(GameDataHandler::ReadFile(path)->isRated);
}

}  // namespace
