/*
 * Walks through the main menu: its opening, its settings, credits, exit, update and language
 * pages, and the way on to the showroom. Presses enter through OnButtonClick or Tap and move a
 * global menu state, which also serves as a lock while one page replaces another. That is why the
 * tests wait after a press before they check the state and the canvases. With a StackManager
 * present, the back key is answered by the stack's top entry instead of the button dispatch.
 */
#include <engine/Application.h>
#include <engine/audio/AudioListener.h>
#include <engine/physics/Rigidbody.h>
#include <engine/web/Browser.h>
#include <gtest/gtest.h>

#include "FrontEndFixture.h"
#include "core/GlobalVariables.h"
#include "frontend/LanguageSelection.h"
#include "frontend/MenuPageHandler.h"
#include "services/bridge/StackManager.h"
#include "train/MenuTrainMovement.h"

#include <algorithm>

namespace frontend_testing {
namespace {

class MenuTest : public FrontEndTest {
 protected:
  // The menu, past its opening: it takes buttons.
  MenuPageHandler& Opened() {
    Load("MenuScene");
    // A little more than the opening's 2.25 seconds; presses made before that are dropped.
    Seconds(2.5f);
    EXPECT_EQ(GlobalVariables::mMenuState, eMENU_STATE::Menu);
    return *MenuPageHandler::Instance;
  }
  static eMENU_STATE State() { return GlobalVariables::mMenuState; }
  std::shared_ptr<engine::Sprite> SoundSprite() { return On<engine::Image>("SoundIcon").sprite; }
};

TEST_F(MenuTest, OpeningServesNoButtonsUntilItsPageHasPlayed) {
  Load("MenuScene");
  Frames(1);
  EXPECT_EQ(GlobalVariables::mCurrentScene, eCURRENT_SCENE::Menu);
  EXPECT_EQ(State(), eMENU_STATE::InititalAniamtion);
  MenuPageHandler::Instance->OnButtonClick("Settings");
  Seconds(1.0f);
  EXPECT_FALSE(CanvasOn("SettingsCanvas")) << "pressed during the opening: dropped";
  // Brings the total to about 2.3 seconds, just past the end of the opening. The early press on
  // Settings must not be carried out late either.
  Seconds(1.3f);
  EXPECT_EQ(State(), eMENU_STATE::Menu) << "about 2.25 s after the scene starts";
}

TEST_F(MenuTest, SettingsOpenOnceForTwoQuickPressesAndTheBackKeyReturns) {
  MenuPageHandler& menu = Opened();
  menu.OnButtonClick("Settings");
  EXPECT_EQ(State(), eMENU_STATE::LevelSelection) << "the change holds the lock";
  // The first press has already moved the state away from Menu, so this one finds the lock held
  // and must not start a second change.
  menu.OnButtonClick("Settings");
  Seconds(1.1f);
  EXPECT_EQ(State(), eMENU_STATE::Settings);
  EXPECT_TRUE(CanvasOn("SettingsCanvas"));
  EXPECT_FALSE(CanvasOn("MenuCanvas"));
  EXPECT_FALSE(engine::Object::Find("LanguageCanvas")) << "the menu's language button is away";

  // There is no StackManager in this test, so the dispatch answers the back key itself.
  menu.OnButtonClick("BackKeyButton");
  Seconds(1.1f);
  EXPECT_EQ(State(), eMENU_STATE::Menu);
  EXPECT_TRUE(CanvasOn("MenuCanvas"));
  EXPECT_FALSE(CanvasOn("SettingsCanvas"));
  EXPECT_NE(engine::Object::Find("LanguageCanvas"), nullptr);

  menu.OnButtonClick("BackKeyButton");
  Seconds(1.1f);
  EXPECT_EQ(State(), eMENU_STATE::Menu) << "on the menu the back key only clicks";
  EXPECT_EQ(Scene(), "MenuScene");
}

// With the services' page stack the back key is the stack's: its top entry closes the open page
// (Escape on Settings closes Settings), and on the menu page it opens the game's own exit popup.
TEST_F(MenuTest, BackKeyThroughThePageStackClosesTheTopPageFirst) {
  engine::Object& services = engine::Object::Create("PluginManager");
  engine::Object::DontDestroyOnLoad(services);
  // Added before the menu loads, so that the menu can put its own entry on the stack as it opens.
  auto& stack = services.AddComponent<StackManager>();
  MenuPageHandler& menu = Opened();
  ASSERT_EQ(stack.pages.size(), 1u);
  // One press of the back key as the game sees it: the button dispatch and the stack's top entry
  // both get it. If the dispatch reacted too, a single press would act twice and the states
  // checked below would not match.
  const auto back = [&] {
    menu.OnButtonClick("BackKeyButton");  // the dispatch leaves it to the stack
    stack.pages.back()->fun();
    Seconds(1.1f);
  };
  menu.OnButtonClick("Settings");
  Seconds(1.1f);
  ASSERT_EQ(State(), eMENU_STATE::Settings);
  back();
  EXPECT_EQ(State(), eMENU_STATE::Menu) << "Settings closed, no exit offered";
  EXPECT_FALSE(CanvasOn("SettingsCanvas"));
  back();
  EXPECT_EQ(State(), eMENU_STATE::ExitPopUp) << "on the menu: the game's exit popup";
  back();
  EXPECT_EQ(State(), eMENU_STATE::Menu) << "the exit popup closed";
  EXPECT_EQ(Scene(), "MenuScene");
  // Settings and the exit popup have each taken their entry away again, leaving the one the menu
  // began with.
  EXPECT_EQ(stack.pages.size(), 1u);
}

TEST_F(MenuTest, SoundButtonTogglesTheStoredSettingTheVolumeAndItsPicture) {
  // The stored value reads the other way round from its name: 1 is muted and 0 is audible.
  engine::Settings::SetInt("CheckForSounds", 1);
  MenuPageHandler& menu = Opened();
  // Index 0 is the picture for sound on, index 1 the one for sound off.
  const auto on = menu._SoundSpr[0], off = menu._SoundSpr[1];
  EXPECT_EQ(SoundSprite(), off) << "muted from the start";
  menu.OnButtonClick("Settings");
  Seconds(1.1f);
  menu.OnButtonClick("Sounds");
  EXPECT_EQ(Stored("CheckForSounds"), 0);
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  EXPECT_EQ(SoundSprite(), on);
  menu.OnButtonClick("Sounds");
  EXPECT_EQ(Stored("CheckForSounds"), 1);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  EXPECT_EQ(SoundSprite(), off);
}

TEST_F(MenuTest, CreditsTakeTheSettingsPanelsPlaceAndGiveItBack) {
  MenuPageHandler& menu = Opened();
  menu.OnButtonClick("Settings");
  Seconds(1.1f);
  menu.OnButtonClick("Credits");
  Seconds(0.8f);
  EXPECT_TRUE(menu.isCreditsVisible);
  EXPECT_TRUE(CanvasOn("CreditsCanvas"));
  EXPECT_FALSE(CanvasOn("SettingsCanvas"));
  EXPECT_FALSE(On<engine::Image>("SettingsBG").enabled()) << "the 3D view shows behind the credits";
  // Credits are a view inside Settings and not a state of their own, so the same button can toggle
  // them back.
  EXPECT_EQ(State(), eMENU_STATE::Settings);
  menu.OnButtonClick("Credits");
  Seconds(0.8f);
  EXPECT_FALSE(menu.isCreditsVisible);
  EXPECT_TRUE(CanvasOn("SettingsCanvas"));
  EXPECT_FALSE(CanvasOn("CreditsCanvas"));
  EXPECT_TRUE(On<engine::Image>("SettingsBG").enabled());
}

TEST_F(MenuTest, PlayGoesToTheShowroomThroughTheLoadingSceneAndDropsLaterTaps) {
  MenuPageHandler& menu = Opened();
  menu.OnButtonClick("Play");
  // Changes within the press itself, while the menu scene is still up; the tap on Settings that
  // follows comes too late.
  EXPECT_EQ(GlobalVariables::mCurrentScene, eCURRENT_SCENE::GamePlay);
  Tap("Settings");
  Seconds(0.6f);
  EXPECT_EQ(Scene(), "LoadingScene");
  EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, "TrainSelection");
  // Long enough for the loading screen's two-second wait and the load after it.
  Seconds(2.5f);
  EXPECT_EQ(Scene(), "TrainSelection");
}

TEST_F(MenuTest, ExitConfirmationClosesOnPlayOnAndQuitsOnExit) {
  MenuPageHandler& menu = Opened();
  menu.OnButtonClick("Quit");
  Seconds(0.8f);
  EXPECT_EQ(State(), eMENU_STATE::ExitPopUp);
  EXPECT_TRUE(CanvasOn("ExitCanvas"));
  menu.OnButtonClick("PlayOn");
  EXPECT_FALSE(world().quitRequested()) << "closing locks first, so the exit call only logs";
  Seconds(0.8f);
  EXPECT_EQ(State(), eMENU_STATE::Menu);
  EXPECT_FALSE(CanvasOn("ExitCanvas"));

  menu.OnButtonClick("Quit");
  Seconds(0.8f);
  menu.OnButtonClick("Exit");
  // The quit request is read one frame after the press.
  Frames(1);
  EXPECT_TRUE(world().quitRequested());
}

TEST_F(MenuTest, UpdatePageOpensTheStoreAndGoesAway) {
  // The list of opened addresses is shared by the whole program, so entries from earlier tests
  // would spoil the count below.
  engine::Browser::ClearOpenedUrls();
  MenuPageHandler& menu = Opened();
  menu.UpdateOpen();
  Seconds(0.6f);
  EXPECT_EQ(State(), eMENU_STATE::updatepop);
  menu.OnButtonClick("update_btn");
  EXPECT_FALSE(engine::Object::Find("UpdateCanvas"));
  // One press opens one page; the address itself is not compared.
  ASSERT_EQ(engine::Browser::OpenedUrls().size(), 1u);
  Seconds(0.6f);
  EXPECT_EQ(State(), eMENU_STATE::Menu);
}

TEST_F(MenuTest, LanguagePanelHoldsTheMenuWhileOpenAndChangesTheTexts) {
  MenuPageHandler& menu = Opened();
  menu.OnButtonClick("Language");
  LanguageSelection& panel = On<LanguageSelection>("LanguagePanel");
  EXPECT_TRUE(panel.gameObject().activeInHierarchy());
  // Pressed while the panel is open, and dropped. The wait gives a page change time to show if one
  // had started.
  menu.OnButtonClick("Settings");
  Seconds(0.6f);
  EXPECT_FALSE(CanvasOn("SettingsCanvas")) << "the menu takes no buttons under the panel";

  panel.OnLanguageSelect(1);
  EXPECT_EQ(Stored("LanguageIndex"), 1);
  // The label is read in the running scene without a reload, so choosing a language has to refresh
  // texts already on screen.
  const engine::Transform* play = engine::Object::Find("MenuCanvas")->transform().Find("Play");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->Find("Label")->gameObject().GetComponent<engine::Text>()->text, "JOUER");
  panel.OnCloseClick();
  // The menu does not take over in the same instant: otherwise the tap that closes the panel could
  // also press a button beneath it.
  Seconds(0.4f);
  EXPECT_EQ(State(), eMENU_STATE::Menu) << "back to the menu once the closing tap is past";
}

TEST_F(MenuTest, DecorativeTrainSetsOffWithTheMenuAndRollsForward) {
  Load("MenuScene");
  MenuTrainMovement& drive = On<MenuTrainMovement>("MenuTrain");
  EXPECT_FALSE(drive.enabled()) << "standing while the camera glides in";
  // Distance is measured on the engine car, not on the train's root object.
  engine::Transform& engineCar = *drive.transform().Find("Engine");
  const engine::Vector3 start = engineCar.position();
  Seconds(0.6f);
  EXPECT_TRUE(drive.enabled());
  EXPECT_FALSE(drive._WheelRigidBodys.empty());
  Seconds(6.0f);
  const engine::Vector3 forward = drive.transform().forward();
  // The dot product keeps the part of the movement along the train's forward direction, so rolling
  // backwards would give a negative number and fail.
  EXPECT_GT(glm::dot(engineCar.position() - start, forward), 5.0f) << "pulled out of the station";
  // The speed may overshoot its cap a little, so up to 3 above currentMaxSpeed is accepted.
  EXPECT_LE(drive.m_fTrainSpeed, drive.currentMaxSpeed + 3.0f) << "held near its cap";
}

// The free-coins advert button breathes and Play glows, so a newcomer sees where to tap.
TEST_F(MenuTest, TheAdvertButtonBreathesAndPlayGlows) {
  Opened();
  const engine::Transform& coins = engine::Object::Find("FreeCoins")->transform();
  const engine::Image& play = On<engine::Image>("Play");
  // The starting extremes lie outside the expected ranges, so the first frame replaces them with
  // real values.
  float smallest = 10.0f, largest = 0.0f, dimmest = 10.0f, brightest = 0.0f;
  // 120 frames must take in both ends of the swing: a scale below 1.02 and one above 1.08, with
  // 1.1 as the upper bound. The small extra on that bound allows for float rounding.
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    smallest = std::min(smallest, coins.localScale().x);
    largest = std::max(largest, coins.localScale().x);
    dimmest = std::min(dimmest, play.color.r);
    brightest = std::max(brightest, play.color.r);
  }
  EXPECT_LT(smallest, 1.02f);
  EXPECT_GT(largest, 1.08f);
  EXPECT_LE(largest, 1.1f + 1e-4f);
  EXPECT_GT(brightest - dimmest, 0.2f) << "Play's colour swings between its green and a lighter one";
  // The glow changes the button's colour every so often, so a tap afterwards checks that Play
  // still reacts.
  Tap("Play");
  EXPECT_EQ(GlobalVariables::mCurrentScene, eCURRENT_SCENE::GamePlay) << "still a button";
}

}  // namespace
}  // namespace frontend_testing
