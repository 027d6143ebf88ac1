// Achievements from the saved progress, reports through the dispatcher to the local games
// service, its screens, and the sync of the local data record with the saved game in the
// cloud folder.
#include <engine/Object.h>
#include <engine/SettingsStore.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ServicesSceneFixture.h"
#include "core/GlobalVariables.h"
#include "core/SavedProgress.h"
#include "services/GameConstants_Quillon.h"
#include "services/config/GameDataHandler.h"
#include "services/desktop/GamesServiceView.h"
#include "services/desktop/LocalGamesService.h"
#include "services/dispatch/AchievementsHandler.h"
#include "services/dispatch/ExternalInterfaceHandler.h"
#include "services/games/AchievementIds.h"
#include "services/games/GooglePlayGamesHandler.h"

namespace {

namespace fs = std::filesystem;

// Starts online, since the services show a toast in place of their screens when offline.
class GamesServiceTest : public ServicesSceneTest {
 protected:
  GamesServiceTest() { facade().isInternetAvailable = true; }
  GooglePlayGamesHandler& games() { return *GooglePlayGamesHandler::Instance; }
  static const std::string& Id(int n) { return AchievementIds::Of(static_cast<eACHIEVEMENTS_STATE>(n)); }
  // Looked up anew on each call, and null until the overlay has been made. It must also find the
  // view after it was closed, because the tests then ask it whether it is shown.
  GamesServiceView* screen() {
    engine::Object* overlay = engine::Object::Find("GamesOverlay");
    return overlay ? overlay->GetComponentInChildren<GamesServiceView>(true) : nullptr;
  }
};

// Each rule is tried one below its limit and exactly on it: with 5 unlocked levels Unlock_Level_6
// earns nothing, with 6 it earns achievement 1. A limit is therefore inclusive.
TEST_F(GamesServiceTest, EachRuleIsEarnedFromTheSavedProgress) {
  struct Case {
    eACHIEVEMENTSTAG rule;
    const std::string& key;
    int below, at;
    int achievement;
  };
  const Case cases[] = {
      {eACHIEVEMENTSTAG::Unlock_Level_6, GlobalVariables::sTotalUnlockedLevels, 5, 6, 1},
      {eACHIEVEMENTSTAG::Unlock_Level_31, GlobalVariables::sTotalUnlockedLevels, 30, 31, 6},
      {eACHIEVEMENTSTAG::Unlock_AllTrains, GlobalVariables::sTotalTrainsUnlocked, 9, 10, 7},
      {eACHIEVEMENTSTAG::Collect_50_Stars, GlobalVariables::sTotalStarsGained, 49, 50, 8},
      {eACHIEVEMENTSTAG::Collect_100_Stars, GlobalVariables::sTotalStarsGained, 99, 100, 9},
      {eACHIEVEMENTSTAG::Complete_All_Levels_With_3_Stars, GlobalVariables::sTotalStarsGained, 104, 105, 10},
  };
  for (const Case& c : cases) {
    // Several rows share the same key, so both values are written anew in every round and nothing
    // is left over from the row before.
    engine::Settings::SetInt(c.key, c.below);
    EXPECT_EQ(AchievementsHandler::Earned(c.rule), eACHIEVEMENTS_STATE::None) << c.achievement;
    engine::Settings::SetInt(c.key, c.at);
    EXPECT_EQ(AchievementsHandler::Earned(c.rule), static_cast<eACHIEVEMENTS_STATE>(c.achievement));
  }
}

TEST_F(GamesServiceTest, EarnedAchievementsAndTheCoinScoreReachTheScreens) {
  // 105 stars meet all three star rules at once, the limits being 50, 100 and 105. No levels are
  // stored, so Unlock_Level_6 is checked as well but must leave its progress at 0.
  engine::Settings::SetInt(GlobalVariables::sTotalStarsGained, 105);
  for (auto rule : {eACHIEVEMENTSTAG::Collect_50_Stars, eACHIEVEMENTSTAG::Collect_100_Stars,
                    eACHIEVEMENTSTAG::Complete_All_Levels_With_3_Stars, eACHIEVEMENTSTAG::Unlock_Level_6})
    AchievementsHandler::Instance().CheckForAchievements(rule);
  EXPECT_EQ(LocalGamesService::Progress(Id(8)), 100);
  EXPECT_EQ(LocalGamesService::Progress(Id(9)), 100);
  EXPECT_EQ(LocalGamesService::Progress(Id(10)), 100);
  EXPECT_EQ(LocalGamesService::Progress(Id(1)), 0);

  SavedProgress::AddCoins(4321);
  // The score sent is the coin balance from the saved progress. The data text plays no part, which
  // is why a text that is no number still gives 4321.
  ExternalInterfaceHandler::Instance().OnExternalCallFromGame(eBUTTON_CALL_STATE::SubmitScore, "not a number");
  EXPECT_EQ(LocalGamesService::BestScore(games().ShownLeaderboardId), 4321) << "the coin balance, whatever the data";

  ExternalInterfaceHandler::Instance().OnExternalCallFromGame(eBUTTON_CALL_STATE::ShowAchievement);
  Frames(1);
  ASSERT_NE(screen(), nullptr);
  ASSERT_TRUE(screen()->shown());
  // An earned achievement is marked [x] and an open one has an empty box, so the text of the
  // screen has to agree with the progress checked above.
  EXPECT_NE(screen()->body->text.find("[x]  100 stars"), std::string::npos) << screen()->body->text;
  EXPECT_NE(screen()->body->text.find("[  ]  Open level 6"), std::string::npos);
  input().BackKey();
  Frames(2);
  EXPECT_FALSE(screen()->shown());

  facade().isInternetAvailable = false;
  facade().ShowLeaderboard();
  EXPECT_FALSE(screen()->shown()) << "offline: a toast, no screen";
}

// Uses a temporary folder as the cloud folder, named through a setting. The saved game in it is
// GameName.sav, and the tests set up the local file and the cloud file in different states before
// calling Sync.
class CloudSyncTest : public GamesServiceTest {
 protected:
  CloudSyncTest() { engine::Settings::SetString(LocalGamesService::kCloudFolderKey, cloud.path().string()); }
  std::string CloudFile(const std::string& name = "GameName.sav") const { return cloud.file(name); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Sync() {
    // Cleared first, so that the flag checked at the end was set by this sign-in and not by an
    // earlier one. The assertion ends only this helper; the test that called it goes on.
    games().isInitialized = false;
    games().SignIn(SignInType::CLOUD_DATA);
    Frames(1);
    ASSERT_TRUE(games().isInitialized);
  }
  // The exact text of a record that differs from the default only in isRated. Tests give the two
  // sides different values, so the text shows which of them won.
  static std::string Record(bool rated) {
    ::GameData record;
    record.isRated = rated;
    return GameDataHandler::ToText(record);
  }
  testing_support::TempDir cloud;
};

// Only the file is removed: with no local file, the cloud copy wins over the record already in
// memory. It has to reach both the memory and the local file.
TEST_F(CloudSyncTest, ACloudCopyAloneBecomesTheLocalRecord) {
  fs::remove(GameConstants_Quillon::LocalGameDataPath());
  std::ofstream(CloudFile()) << Record(true);
  Sync();
  EXPECT_TRUE(GameDataHandler::Instance->GameData->isRated);
  EXPECT_EQ(Read(GameConstants_Quillon::LocalGameDataPath()), Record(true));
}

// Both sides hold a readable record and they disagree. The local false must stay and replace the
// true in the cloud, so a sync does not merge the two.
TEST_F(CloudSyncTest, TheLocalRecordWinsAndIsCommitted) {
  GameDataHandler::Instance->GameData->isRated = false;
  GameDataHandler::Instance->Save();
  std::ofstream(CloudFile()) << Record(true);
  Sync();
  EXPECT_FALSE(GameDataHandler::Instance->GameData->isRated);
  EXPECT_EQ(Read(CloudFile()), Record(false));
}

TEST_F(CloudSyncTest, TheNewestOfConflictingCopiesIsRead) {
  fs::remove(GameConstants_Quillon::LocalGameDataPath());
  std::ofstream(CloudFile()) << Record(false);
  std::ofstream(CloudFile("GameName (conflicted copy).sav")) << Record(true);
  // Both files were written moments apart, so their times could be equal or too close to tell.
  // Setting the plain one back by an hour makes the conflicted copy clearly the newest, and its
  // true is the value to expect.
  fs::last_write_time(CloudFile(), fs::file_time_type::clock::now() - std::chrono::hours(1));
  Sync();
  EXPECT_TRUE(GameDataHandler::Instance->GameData->isRated);
}

// With neither a local file nor a readable cloud copy, the record in memory is what remains, set
// here to the defaults. The damaged file must be moved aside under a new name before a good one is
// written, so its bytes are not lost.
TEST_F(CloudSyncTest, ACorruptCloudCopyIsKeptAsideAndTheLocalRecordTakesItsPlace) {
  fs::remove(GameConstants_Quillon::LocalGameDataPath());
  GameDataHandler::Instance->GameData = ::GameData{};
  std::ofstream(CloudFile()) << "\x01\x02 not a record";
  Sync();
  EXPECT_TRUE(fs::exists(CloudFile() + ".unreadable"));
  EXPECT_EQ(Read(CloudFile()), Record(false));
}

TEST_F(CloudSyncTest, AMissingFolderLeavesTheLocalDataAlone) {
  GameDataHandler::Instance->GameData->isRated = true;
  GameDataHandler::Instance->Save();
  const std::string before = Read(GameConstants_Quillon::LocalGameDataPath());
  // Names a folder that was never made. The sign-in must still finish, as Sync asserts, and the
  // local file must be the same to the byte as before.
  engine::Settings::SetString(LocalGamesService::kCloudFolderKey, cloud.file("gone"));
  Sync();
  EXPECT_EQ(Read(GameConstants_Quillon::LocalGameDataPath()), before);
  EXPECT_TRUE(GameDataHandler::Instance->GameData->isRated);
}

}  // namespace
