// The launch advert's choices, on a handler of its own after the fixture's start-up: which
// source it shows, and that every path ends in the game opening exactly once.
#include <engine/Application.h>
#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/ui/Image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ServicesSceneFixture.h"
#include "services/ads/AdCounters.h"
#include "services/ads/MenuAdHandler_Quillon.h"
#include "services/config/MakerServer.h"
#include "services/config/ServerDataHandler.h"
#include "support/TinyPicture.h"

namespace {

// Puts the advert handler in a scene that has already started, so each case sets its config and
// picture file first and then calls Begin. Results are read from the panel's active state and from
// a count of menu scene loads.
class LaunchAdvertTest : public ServicesSceneTest {
 protected:
  // The advert handler's interstitials never fill here.
  LaunchAdvertTest()
      : ServicesSceneTest([] {
          engine::Settings::SetInt("AdFillRate", 0);
          engine::Settings::SetInt("AdLatencyMs", 0);
        }) {
    // A server to reach: no request goes to it in these cases.
    MakerServer::commandLineAddress = "http://127.0.0.1:9";
    facade().isInternetAvailable = true;
    ServerDataHandler::Instance->BaseData.MenuAds = {ADS::QUILLON};
    // The picture sits in the persistent data folder and would outlast a case, so it is removed
    // here and again in the destructor. A case that wants one writes it itself.
    std::filesystem::remove(picture());
    engine::Object& root = engine::Object::Create("LaunchAdvert");
    // The tree is built under an inactive root, so the handler has both its panel and its image
    // before it first becomes active at the end of the wiring.
    root.SetActive(false);
    panel = engine::Object::Create("MenuAd", &root.transform());
    panel->SetActive(false);
    engine::Image& image = engine::Object::Create("MenuAdPicture", &panel->transform()).AddComponent<engine::Image>();
    handler = root.AddComponent<MenuAdHandler_Quillon>();
    handler->MenuAd = panel;
    handler->menuAd = &image;
    root.SetActive(true);
    // Adds 1 for a load of MenuScene and 0 for another scene, so a second opening shows up as 2
    // rather than passing unseen.
    loads = engine::SceneManager::sceneLoaded().Add(
        [this](const engine::SceneInfo& s) { opened += s.name == "MenuScene"; });
  }
  ~LaunchAdvertTest() override {
    // The listener holds this fixture's pointer and must be gone before the fixture is, or a later
    // scene load would write into a dead object.
    engine::SceneManager::sceneLoaded().Remove(loads);
    std::filesystem::remove(picture());
  }
  static std::string picture() { return engine::Application::persistentDataPath() + "/quillon_ad.jpg"; }
  void Begin() {
    facade().LoadNextScene();  // start-up's hand-over
    Frames(10);
  }
  static void WritePicture() { testing_support::WriteTinyPicture(picture()); }

  // The menu's scene load destroys the start scene's advert: these read as empty then.
  bool shown() const { return panel && panel->activeSelf(); }
  engine::Ref<MenuAdHandler_Quillon> handler;
  engine::Ref<engine::Object> panel;
  int opened = 0;
  int loads = 0;
};

TEST_F(LaunchAdvertTest, WithoutItsPictureTheGameOpensDirectly) {
  Begin();
  EXPECT_FALSE(shown());
  EXPECT_EQ(opened, 1);
  // An empty handler reference counts as success, because opening the menu may already have
  // destroyed the start scene's objects.
  EXPECT_TRUE(!handler || handler->finished());
}

TEST_F(LaunchAdvertTest, TheInHousePictureWaitsForItsCloseButton) {
  WritePicture();
  Begin();
  ASSERT_TRUE(shown());
  // The game is held back while the picture is up; it opens only after the back key below.
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(AdCounters::shown["inHouse"], 1);
  handler->OnAdClick();
  EXPECT_EQ(engine::Browser::OpenedUrls().back(),
            "https://play.google.com/store/apps/details?id=" +
                ServerDataHandler::Instance->CommonData.MenuAd.QuillonAd.PackageName);
  input().BackKey();  // the back key closes it like its button
  Frames(3);
  EXPECT_FALSE(shown());
  EXPECT_EQ(opened, 1);
  facade().LoadNextScene();
  Frames(2);
  EXPECT_EQ(opened, 2) << "later hand-overs are the facade's own";
}

// The picture is present, so only the exclusion list, which holds this game's own identifier, can
// keep the panel hidden.
TEST_F(LaunchAdvertTest, ThisGameExcludedShowsNothing) {
  WritePicture();
  ServerDataHandler::Instance->CommonData.MenuAd.excludeMenuAds = {engine::Application::identifier()};
  Begin();
  EXPECT_FALSE(shown());
  EXPECT_EQ(opened, 1);
}

TEST_F(LaunchAdvertTest, APictureThatIsNoPictureIsPassedOver) {
  // The file exists under the right name but holds a web page's text, so its presence alone must
  // not be enough to show the panel.
  std::ofstream(picture()) << "<html><body>Service unavailable</body></html>";
  Begin();
  EXPECT_FALSE(shown());
  EXPECT_EQ(opened, 1);
}

TEST_F(LaunchAdvertTest, AnInterstitialThatCannotLoadGivesWayToTheNextSource) {
  WritePicture();
  // The in-house picture stands last, so it can appear only if both sources before it are given
  // up.
  ServerDataHandler::Instance->BaseData.MenuAds = {ADS::ADMOB, ADS::UNITY, ADS::QUILLON};
  Begin();
  EXPECT_EQ(AdCounters::shown["interstitial"], 0);
  EXPECT_TRUE(shown()) << "the in-house picture after the interstitial failed";
}

TEST_F(LaunchAdvertTest, AHundredThousandSourcesWithoutAHandlerArePassedOver) {
  WritePicture();
  // Begin runs just ten frames, so the walk over these 100000 entries cannot spend a frame on each
  // and still reach the last one.
  ServerDataHandler::Instance->BaseData.MenuAds.assign(100000, ADS::UNITY);
  ServerDataHandler::Instance->BaseData.MenuAds.push_back(ADS::QUILLON);
  Begin();
  EXPECT_TRUE(panel->activeSelf()) << "the in-house picture, the last source";
}

TEST_F(LaunchAdvertTest, AnEmptyListOpensTheGame) {
  // Replaces the single in-house source that the fixture sets, leaving nothing to try.
  ServerDataHandler::Instance->BaseData.MenuAds = {};
  Begin();
  EXPECT_EQ(opened, 1);
}

}  // namespace
