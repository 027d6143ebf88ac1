/*
 * Loads the real first scene and follows start-up until it hands over to the menu scene, once
 * offline and once against a local server process. The fixture registers both scenes but loads
 * neither, so a test can still set the server's address before start-up begins. Control then
 * passes frame by frame: the tests run frames until the active scene changes and read the result
 * from the service singletons, which have to survive that change.
 */
#include <engine/Application.h>
#include <engine/Object.h>
#include <engine/SceneManager.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/WorldSetup.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "services/PluginManager.h"
#include "services/analytics/AnalyticsHandler_Quillon.h"
#include "services/bridge/QuillonLibHandler_Quillon.h"
#include "services/bridge/StackManager.h"
#include "services/bridge/ToastPopupScript.h"
#include "services/config/GameDataHandler.h"
#include "services/config/InternetHandler.h"
#include "services/config/MakerServer.h"
#include "services/config/ServerDataHandler.h"
#include "services/config/StartScene.h"
#include "support/LocalServer.h"
#include "support/WorldFixture.h"

namespace {

class StartSceneTest : public testing_support::WorldTest {
 protected:
  StartSceneTest() {
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    StartScene::Register();
    // The menu belongs to the front end; an empty stand-in shows where start-up goes.
    if (!engine::SceneManager::Exists("MenuScene")) engine::SceneManager::Register("MenuScene", [] { return true; });
  }
};

// No frame is run after the load, so the singletons must already be set when the scene has loaded.
// Each is compared with the component on the one PluginManager object, which would expose a second
// copy elsewhere.
TEST_F(StartSceneTest, HoldsTheServicesOnTheSurvivingPluginManagerObject) {
  ASSERT_TRUE(engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf(StartScene::kName)));
  engine::Object* plugin = engine::Object::Find("PluginManager");
  ASSERT_NE(plugin, nullptr);
  EXPECT_EQ(PluginManager::Instance.get(), plugin->GetComponent<PluginManager>());
  EXPECT_EQ(QuillonLibHandler_Quillon::Instance.get(), plugin->GetComponent<QuillonLibHandler_Quillon>());
  EXPECT_EQ(ServerDataHandler::Instance.get(), plugin->GetComponent<ServerDataHandler>());
  EXPECT_EQ(GameDataHandler::Instance.get(), plugin->GetComponent<GameDataHandler>());
  EXPECT_EQ(InternetHandler::Instance.get(), plugin->GetComponent<InternetHandler>());
  EXPECT_EQ(StackManager::Instance.get(), plugin->GetComponent<StackManager>());
  EXPECT_EQ(AnalyticsHandler_Quillon::Instance.get(), plugin->GetComponent<AnalyticsHandler_Quillon>());
  ASSERT_NE(ToastPopupScript::Instance.get(), nullptr);
  EXPECT_EQ(PluginManager::Instance->toastPopUp.get(), &ToastPopupScript::Instance->gameObject());
}

TEST_F(StartSceneTest, WithoutAServerGoesOfflineToTheMenuAtOnceOnTheBuiltInDocument) {
  ASSERT_TRUE(engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf(StartScene::kName)));
  int frames = 0;
  // The cap of 10 frames ends the loop if the menu never opens; the stricter limit of 4 is checked
  // afterwards.
  while (engine::SceneManager::GetActiveScene().name != "MenuScene" && frames < 10) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MenuScene");
  EXPECT_LE(frames, 4) << "offline start-up waits for nothing";
  ASSERT_NE(PluginManager::Instance.get(), nullptr) << "the services survive the scene load";
  ASSERT_NE(ToastPopupScript::Instance.get(), nullptr);
  EXPECT_FALSE(PluginManager::Instance->isInternetAvailable);
  const ServerDataHandler& config = *ServerDataHandler::Instance;
  // Falling back to the built-in document still counts as a finished initialisation, so both must
  // hold together.
  EXPECT_EQ(config.configSource, ServerDataHandler::Source::BuiltIn);
  EXPECT_TRUE(config.isInitilized);
  EXPECT_EQ(config.BaseData.MoreGames, "Quillon") << "the built-in document is read";
  // lastShown starts at the document's AdToAdDelay and grows with the frames since.
  EXPECT_GE(PluginManager::Instance->lastShown, config.BaseData.AdsDelay.AdToAdDelay);
  // The allowance covers the few frames since start-up: with a delay of 30 the value must lie from
  // 30 up to, but not including, 30.1.
  EXPECT_LT(PluginManager::Instance->lastShown, config.BaseData.AdsDelay.AdToAdDelay + 0.1f);
  ASSERT_TRUE(GameDataHandler::Instance->GameData.has_value());
}

TEST_F(StartSceneTest, OnlineStartUpTakesTheMakersTimeAndDocument) {
  testing_support::TempDir root;
  std::filesystem::create_directories(root.path() / "config");
  // The temporary stream is closed at the end of this statement, so the document is complete on
  // disk before the server starts. Its MoreGames differs from the built-in "Quillon", which shows
  // which document was read.
  std::ofstream(root.file("config/BaseData.json")) << R"({"MoreGames": "com.quillon.remote", "exitPageAdType": 1})";
  testing_support::MakerServerProcess server(root.path().string(), "--time 31-12-2024#23:59:59");
  // Has to be set before the scene is loaded, as start-up then looks for its server.
  MakerServer::commandLineAddress = server.address();
  ASSERT_TRUE(engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf(StartScene::kName)));
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The time is fetched beside the rest of start-up and may come after the hand-over.
  const auto finished = [] {
    // The instance is tested before it is used, and a default DateTime means that no time has been
    // fetched yet.
    return engine::SceneManager::GetActiveScene().name == "MenuScene" && PluginManager::Instance &&
           PluginManager::Instance->currentDateTime != DateTime{};
  };
  while (!finished() && std::chrono::steady_clock::now() < until) {
    Frames(1);
    // The server answers in real time, so running frames without a pause would only spin.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "MenuScene");
  const PluginManager& facade = *PluginManager::Instance;
  EXPECT_TRUE(facade.isInternetAvailable);
  EXPECT_EQ(ServerDataHandler::Instance->configSource, ServerDataHandler::Source::Remote);
  EXPECT_EQ(ServerDataHandler::Instance->BaseData.MoreGames, "com.quillon.remote");
  using namespace std::chrono;
  // The server was given 31-12-2024#23:59:59, day before month. It is compared as local time,
  // without any zone shift.
  EXPECT_EQ(facade.currentDateTime, local_days(year(2024) / 12 / 31) + hours(23) + minutes(59) + seconds(59));
  // currentDateTime keeps the fetched value, while CurrentDateTime() adds the time passed since,
  // so it can be equal or later but not earlier.
  EXPECT_GE(facade.CurrentDateTime(), facade.currentDateTime) << "the fetched time runs on";
}

}  // namespace
