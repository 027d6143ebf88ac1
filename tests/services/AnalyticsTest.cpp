/*
 * Checks how page reports become queued events, and how that queue survives restarts, overflow,
 * opting out, a broken file and a second process. A page goes through the facade into the
 * collector, which keeps its events in an SQLite file until a server accepts them; tests read them
 * back from the collector or from the server. StartGame plays the first scene through its whole
 * start-up, while LoneCollector makes a collector with nothing around it. Both use the same file
 * in the persistent data folder, so the fixture deletes it before and after each test. A test that
 * needs a server sets its address before StartGame.
 */
#include <engine/Application.h>
#include <engine/Object.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/WorldSetup.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

#include "services/PluginManager.h"
#include "services/ads/AdvertisingSdk.h"
#include "services/analytics/AnalyticsCollector.h"
#include "services/analytics/TrackInstallsHandler.h"
#include "services/config/MakerServer.h"
#include "services/config/StartScene.h"
#include "services/social/SocialLoginService.h"
#include "support/ForkedWriter.h"
#include "support/LocalServer.h"
#include "support/WorldFixture.h"

namespace {

using Json = nlohmann::json;

std::string QueuePath() { return engine::Application::persistentDataPath() + "/analytics.db"; }

// Deletes the database together with the side files SQLite keeps next to it, and any copies set
// aside as unreadable, so that no test inherits another's events.
void RemoveQueue() {
  // With an error code, a removal that fails is passed over instead of throwing.
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(QueuePath() + suffix, ignored);
  // Matched by the beginning of the name, since a file set aside may carry more after it.
  for (const auto& entry : std::filesystem::directory_iterator(engine::Application::persistentDataPath()))
    if (entry.path().filename().string().starts_with("analytics.db.unreadable")) std::filesystem::remove(entry.path());
}

class RecordingSocial : public engine::Component, public SocialLoginService {
  ENGINE_COMPONENT(RecordingSocial)
 public:
  std::vector<std::string> events;
  void Awake() override { SocialLoginService::Instance.Set(*this, *this); }
  void Initialize() override {}
  void LogEvent(const std::string& name) override { events.push_back(name); }
  void LogEvent(const std::string& name, int levelNo) override {
    // The level is joined to the name, as in "Level_Completed/4", so one list shows which of the
    // two overloads was called.
    events.push_back(name + "/" + std::to_string(levelNo));
  }
};

// Gives null when the server does not answer, and a discarded value instead of an exception when
// the body is not JSON, so the caller's comparison fails and the test goes on.
Json Ask(const std::string& address, const std::string& path) {
  httplib::Client client(address);
  const auto answer = client.Get(path);
  return answer ? Json::parse(answer->body, nullptr, false) : Json();
}

// The service, name and parameters of queued events, as one comparable value.
Json Summary(const std::vector<Json>& events) {
  Json out = Json::array();
  // Three values starting with a string make a JSON array, not an object, which keeps each event's
  // order fixed for comparison.
  for (const Json& e : events) out.push_back({e["service"], e["name"], e["parameters"]});
  return out;
}

class AnalyticsTest : public testing_support::WorldTest {
 protected:
  // The old queue has to go before any collector opens it. The first scene needs a MenuScene to go
  // on to, and an empty one will do; scenes may still be registered from an earlier test, hence
  // the check.
  AnalyticsTest() {
    RemoveQueue();
    AdvertisingSdk::commandLineChoice = "none";  // no launch advert to wait for
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    StartScene::Register();
    if (!engine::SceneManager::Exists("MenuScene")) engine::SceneManager::Register("MenuScene", [] { return true; });
  }
  ~AnalyticsTest() override { RemoveQueue(); }

  // The first scene, run in real time until start-up is over and done() holds (at most 8 s).
  void StartGame(const std::function<bool()>& done = [] { return true; }) {
    ASSERT_TRUE(engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf(StartScene::kName)));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    // The instance is tested first, so done() is not called before the facade exists and may rely
    // on start-up being over.
    while (std::chrono::steady_clock::now() < until &&
           !(PluginManager::Instance && PluginManager::Instance->startupDone() && done())) {
      Frames(1);
      // Frames alone would race ahead of the server, which answers in real time.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Only start-up is insisted on here. If done() never holds, the wait ends after 8 s and the
    // test's own expectations report it.
    ASSERT_TRUE(PluginManager::Instance && PluginManager::Instance->startupDone());
  }

  AnalyticsCollector& LoneCollector(int capacity = AnalyticsCollector::kCapacity) {
    engine::Object& obj = engine::Object::Create("Collector");
    // The object is inactive while the component is added, so the collector does not wake until
    // its capacity is set.
    obj.SetActive(false);
    AnalyticsCollector& collector = obj.AddComponent<AnalyticsCollector>();
    collector.capacity = capacity;
    obj.SetActive(true);
    return collector;
  }
};

TEST_F(AnalyticsTest, APageGoesToEveryServiceAsTheCallThatServiceExpects) {
  testing_support::TempDir root;
  // The collector refuses: the events stay queued to be looked at.
  testing_support::MakerServerProcess server(root.path().string(), "--error 503 --only /collect");
  MakerServer::commandLineAddress = server.address();
  StartGame();
  // Added only after start-up, so it records just the three pages reported below.
  RecordingSocial& social = engine::Object::Find("PluginManager")->AddComponent<RecordingSocial>();
  PluginManager& facade = *PluginManager::Instance;

  facade.SetReachedPage(Page::LC_page);
  facade.SetReachedPage("New_RatePop_later_Button_Clicked");
  facade.SetReachedPage(Page::Level_Completed, 4);
  EXPECT_EQ(social.events,
            (std::vector<std::string>{"LC_page", "New_RatePop_later_Button_Clicked", "Level_Completed/4"}));
  const Json empty = Json::object();
  // Nine events, three pages for three services, in the order they were made. A braced list of
  // name and value pairs becomes an object, so {{"level_no", 4}} is an object with one key, while
  // the rows of three become arrays.
  const Json expected = {
      {"firebase", "LC_page", empty},
      {"gameanalytics", "LC_page", empty},
      {"appsflyer", "LC_page", {{"LC_page", "Quillon"}}},
      {"firebase", "New_RatePop_later_Button_Clicked", empty},
      {"gameanalytics", "New_RatePop_later_Button_Clicked", empty},
      {"appsflyer", "New_RatePop_later_Button_Clicked", {{"New_RatePop_later_Button_Clicked", "Quillon"}}},
      {"firebase", "Level_Completed", {{"level_no", 4}}},
      {"gameanalytics", "Level_Completed", {{"value", 4}}},
      {"appsflyer", "Level_Completed", {{"Level_Completed", "4"}}},
  };
  EXPECT_EQ(Summary(AnalyticsCollector::Instance->Pending()), expected);
}

TEST_F(AnalyticsTest, WithoutAServerTheMessagingServiceIsNotStarted) {
  StartGame();
  PluginManager::Instance->SetReachedPage(Page::LF_page);
  const Json services = Summary(AnalyticsCollector::Instance->Pending());
  // Stops the test here if the count is wrong, as the lines below index into the list. Two events
  // for one page means that firebase got none.
  ASSERT_EQ(services.size(), 2u);
  EXPECT_EQ(services[0][0], "gameanalytics");
  EXPECT_EQ(services[1][0], "appsflyer");
}

TEST_F(AnalyticsTest, EventsMadeOfflineReachTheCollectorOnTheNextOnlineStartExactlyOnce) {
  {
    AnalyticsCollector& offline = LoneCollector();
    offline.Add("gameanalytics", "Level_Failed", {{"value", 3}});
    offline.Add("appsflyer", "Level_Failed", {{"Level_Failed", "3"}});
    // The frame after this lets the destruction take effect, so the first collector is gone before
    // start-up opens the same file.
    engine::Object::Destroy(offline.gameObject());
    Frames(1);
  }
  testing_support::TempDir root;
  testing_support::MakerServerProcess server(root.path().string());
  MakerServer::commandLineAddress = server.address();
  // Waits for the queue to empty as well, since sending may go on after start-up is over.
  StartGame([] { return AnalyticsCollector::Instance && AnalyticsCollector::Instance->queued() == 0; });
  EXPECT_EQ(AnalyticsCollector::Instance->queued(), 0);
  const Json collected = Ask(server.address(), "/collected");
  ASSERT_EQ(collected["events"].size(), 2u) << collected.dump();
  EXPECT_EQ(collected["events"][0]["name"], "Level_Failed");
  EXPECT_EQ(collected["events"][1]["parameters"], Json({{"Level_Failed", "3"}}));

  // The next start finds nothing left to send.
  engine::Object::Destroy(*engine::Object::Find("PluginManager"));
  Frames(1);
  AnalyticsCollector& again = LoneCollector();
  // A new collector reads the file again, so zero shows that the sent events were removed from the
  // disk and not just from memory.
  EXPECT_EQ(again.queued(), 0);
  EXPECT_EQ(Ask(server.address(), "/collected")["events"].size(), 2u);
  // Start-up online also counted the install, once.
  EXPECT_EQ(Ask(server.address(), "/installs"), Json({{"com.quillon.railrun", 1}}));
  EXPECT_EQ(engine::Settings::GetString(TrackInstallsHandler::kCountedKey), "Increased");
}

TEST_F(AnalyticsTest, AFullQueueDropsTheOldestAndCountsThem) {
  AnalyticsCollector& collector = LoneCollector(3);
  // With room for three, levels 4 and 5 push out 1 and 2; the oldest left is 3 and two are counted
  // as dropped.
  for (int level = 1; level <= 5; ++level) collector.Add("gameanalytics", "Level_Completed", {{"value", level}});
  EXPECT_EQ(collector.queued(), 3);
  EXPECT_EQ(collector.dropped(), 2);
  EXPECT_EQ(collector.Pending().front()["parameters"]["value"], 3);
}

TEST_F(AnalyticsTest, OptingOutStopsCollectionAndDeletesTheQueue) {
  AnalyticsCollector& collector = LoneCollector();
  collector.Add("appsflyer", "Menu_Page");
  // The file must exist first, or its absence later would prove nothing.
  ASSERT_TRUE(std::filesystem::exists(QueuePath()));
  engine::Settings::SetInt(AnalyticsCollector::kOptOutKey, 1);
  // The first event after opting out is not stored, and by the end of this call the queue file
  // must be gone.
  collector.Add("appsflyer", "Menu_Page");
  EXPECT_FALSE(std::filesystem::exists(QueuePath()));
  EXPECT_EQ(collector.queued(), 0);
  // A further event must not bring the file back.
  collector.Add("appsflyer", "Game_Page");
  EXPECT_FALSE(std::filesystem::exists(QueuePath()));
}

TEST_F(AnalyticsTest, AQueueFileThatIsNoDatabaseIsKeptAsideAndANewOneBegins) {
  // The temporary stream closes at the end of this statement, so the text is on the disk before
  // the collector opens the file.
  std::ofstream(QueuePath()) << "this is not a database, but it is kept";
  AnalyticsCollector& collector = LoneCollector();
  collector.Add("appsflyer", "Menu_Page");
  EXPECT_EQ(collector.queued(), 1);
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(engine::Application::persistentDataPath()))
    aside += entry.path().filename().string().starts_with("analytics.db.unreadable");
  EXPECT_EQ(aside, 1);
}

// Another game starting on the same new data folder holds the queue while it sets it up: the
// queue is waited for, not taken for a broken file and moved aside.
TEST_F(AnalyticsTest, AQueueHeldByAnotherGameIsWaitedForAndNeverMovedAside) {
  const std::string path = QueuePath();
  // The lock is held by a separate process, as it would be with two games; the path is captured by
  // value for use there.
  testing_support::ForkedWriter otherGame([path](int reports) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // An exclusive transaction keeps other connections from writing until the commit.
    if (sqlite3_exec(db,
                     "BEGIN EXCLUSIVE;"
                     "CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL);",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
      return;
    // The byte is sent only once the lock is held. The test waits for it before making its
    // collector, so the collector is sure to meet a locked file.
    const char held = 1;
    if (write(reports, &held, 1) != 1) return;
    // Keeps the lock while the collector tries to open the queue; the commit then lets it through.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The child must not return into the test program, so it sleeps until a signal ends it.
    for (;;) pause();
  });
  char held = 0;
  ASSERT_TRUE(otherGame.Read(&held, 1));
  AnalyticsCollector& collector = LoneCollector();
  // Holds only if opening outlasted the 300 ms lock instead of giving up at the first refusal.
  EXPECT_TRUE(collector.available());
  collector.Add("appsflyer", "Menu_Page");
  EXPECT_EQ(collector.queued(), 1);
  for (const auto& entry : std::filesystem::directory_iterator(engine::Application::persistentDataPath()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("analytics.db.unreadable")) << entry.path();
}

}  // namespace
