// The cross-promotion's screens over the menu, from pictures already in the data folder: the
// floating icon, its panel's carousel (a picture that is no picture is left out), and the exit
// page, which shows only with its picture.
#include <engine/Application.h>
#include <engine/SceneManager.h>
#include <engine/web/Browser.h>
#include <engine/platform/WorldSetup.h>
#include <gtest/gtest.h>

#include <fstream>

#include "ServicesSceneFixture.h"
#include "services/bridge/StackManager.h"
#include "services/config/GameDataHandler.h"
#include "services/promotion/QuillonAdHandler_Quillon.h"
#include "services/promotion/SliderMenuAdHandler.h"
#include "services/promotion/SliderView_Quillon.h"
#include "support/TinyPicture.h"

namespace {

// Works on files in the data folder and on the screens kept by QuillonAdHandler_Quillon. Tests
// call DownloadedSet before OpenMenu, so that the pictures and the package names are in place when
// the menu scene starts.
class CrossPromotionScreensTest : public ServicesSceneTest {
 protected:
  // The folder and the name are joined as plain text, so the name has to begin with a slash.
  static void Picture(const std::string& name) {
    testing_support::WriteTinyPicture(engine::Application::persistentDataPath() + name);
  }
  // Three promoted games downloaded; the second one's picture came broken.
  void DownloadedSet() {
    // Each game has a large picture, ADn.jpg, and an icon, ADn_I.png, with n the position of its
    // package in miniMoregames. AD1.jpg is left out here and written as a web page below: the file
    // exists but cannot be decoded, while that game's icon is good.
    for (const char* name : {"/AD0.jpg", "/AD0_I.png", "/AD1_I.png", "/AD2.jpg", "/AD2_I.png"}) Picture(name);
    std::ofstream(engine::Application::persistentDataPath() + "/AD1.jpg") << "<html>Not Found</html>";
    GameDataHandler::Instance->GameData->miniMoregames = {"com.quillon.a", "com.quillon.b", "com.quillon.c"};
  }
  void OpenMenu() {
    engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf("MenuScene"));
    Frames(2);
  }
  static engine::Object* Screen(std::string_view path) { return QuillonAdHandler_Quillon::Instance->Screen(path); }
  // A screen that was never made and one that is hidden both count as not shown, so a false here
  // does not tell the two apart.
  static bool Shown(std::string_view path) {
    const engine::Object* o = Screen(path);
    return o && o->activeInHierarchy();
  }
};

TEST_F(CrossPromotionScreensTest, WithoutADownloadedSetNothingIsPromoted) {
  OpenMenu();
  EXPECT_FALSE(Shown("SliderMenuAdIcon"));
  // The handler is called directly because there is no icon to tap. The carousel object must still
  // exist afterwards, only without items.
  SliderMenuAdHandler::Instance->OnIconClick();
  Frames(2);
  ASSERT_TRUE(SliderView_Quillon::Instance);
  EXPECT_EQ(SliderView_Quillon::Instance->childCount, 0);
}

TEST_F(CrossPromotionScreensTest, TheIconOpensACarouselOfTheGoodPicturesThatWrapsAndOpensTheStore) {
  DownloadedSet();
  OpenMenu();
  ASSERT_TRUE(Shown("SliderMenuAdIcon"));
  EXPECT_TRUE(Screen("SliderMenuAdIcon/Picture")->GetComponent<engine::Image>()->sprite);
  // All three packages are still listed here, the one with the broken picture included. It is the
  // carousel that leaves that game out, hence two items below against three names.
  const std::vector<std::string> offered = SliderMenuAdHandler::Instance->pkgs;
  EXPECT_EQ(offered, (std::vector<std::string>{"com.quillon.a", "com.quillon.b", "com.quillon.c"}));

  SliderMenuAdHandler::Instance->OnIconClick();
  Frames(60);
  ASSERT_TRUE(Shown("SliderMenuAd"));
  SliderView_Quillon& carousel = *SliderView_Quillon::Instance;
  EXPECT_EQ(carousel.childCount, 2) << "the broken picture is left out";
  // With two items the positions are 0 and 1. Left from 0 goes round to 1 and Right from 1 goes
  // round to 0, so the carousel ends on the first game, whose page the tap below must open.
  carousel.ShowItem(0);
  carousel.Arrow("Left");
  EXPECT_EQ(carousel.ShowingItem, 1) << "wraps round";
  carousel.Arrow("Right");
  EXPECT_EQ(carousel.ShowingItem, 0);
  Frames(60);

  engine::Browser::ClearOpenedUrls();
  // The tap goes through real input at the middle of the carousel, so the item must be both
  // visible and able to take presses there. The address list is cleared first, so that the single
  // entry comes from this tap.
  const engine::Rect area = Screen("SliderMenuAd/Panel/Carousel")->GetComponent<engine::RectTransform>()->ScreenRect();
  Tap({area.x + area.width / 2, area.y + area.height / 2});
  ASSERT_EQ(engine::Browser::OpenedUrls().size(), 1u);
  EXPECT_NE(engine::Browser::OpenedUrls()[0].find("details?id=com.quillon.a"), std::string::npos)
      << "the shown game's store page";

  ASSERT_FALSE(StackManager::Instance->pages.empty()) << "the back key closes the panel";
  // The last entry of pages is the screen on top, and its function is what closes it. After the
  // call the panel must have taken its own entry off as well, or a later back press would act on a
  // screen that is gone.
  StackManager::Instance->pages.back()->fun();
  Frames(1);
  EXPECT_FALSE(Shown("SliderMenuAd"));
  EXPECT_TRUE(StackManager::Instance->pages.empty());
  EXPECT_TRUE(Shown("SliderMenuAdIcon")) << "a new icon";
}

TEST_F(CrossPromotionScreensTest, TheIconStaysInTheScenesItIsMeantFor) {
  DownloadedSet();
  OpenMenu();
  ASSERT_TRUE(Shown("SliderMenuAdIcon"));
  // A scene whose builder adds nothing and reports success. It has to be registered before its
  // build index can be looked up by name.
  engine::SceneManager::Register("PromotionElsewhere", [] { return true; });
  engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf("PromotionElsewhere"));
  Frames(1);
  EXPECT_FALSE(Shown("SliderMenuAdIcon"));
}

// ExitPage is called twice. Without gameExitTexture it must leave no page showing; once the
// texture is set, the same call shows the page and puts one entry on the back stack. Closing it
// through that entry must empty the stack again.
TEST_F(CrossPromotionScreensTest, TheExitPageShowsOnlyWithItsPicture) {
  facade().ExitPage();
  Frames(1);
  EXPECT_FALSE(Shown("ExitGamePage")) << "no picture, no page";
  Picture("/exit.jpg");
  facade().gameExitTexture = engine::Texture::ReadFile(engine::Application::persistentDataPath() + "/exit.jpg");
  facade().ExitPage();
  Frames(2);
  ASSERT_TRUE(Shown("ExitGamePage"));
  EXPECT_TRUE(Screen("ExitGamePage/Panel/Picture")->GetComponent<engine::Image>()->sprite);
  ASSERT_EQ(StackManager::Instance->pages.size(), 1u);
  StackManager::Instance->pages.back()->fun();  // the back key
  Frames(1);
  EXPECT_FALSE(Shown("ExitGamePage"));
  EXPECT_TRUE(StackManager::Instance->pages.empty());
}

}  // namespace
