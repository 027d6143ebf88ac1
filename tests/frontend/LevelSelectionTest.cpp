/*
 * Plays the level map from saved progress to the popup or scene it leads to. Progress writes the
 * settings, Arrive loads the map and lets it run, and the tests then act through button names, map
 * hits, scripted taps or raw touches. Results are read from the handler's popup state, its labels,
 * the stored values and the scene to be loaded. Settings and GlobalVariables have to be set before
 * Arrive, because the map decides on arrival which level to open and which popup to show. Popups
 * change over time, hence the waits between an action and its check.
 */
#include <engine/platform/ScriptedInputSource.h>
#include <engine/render/Camera.h>
#include <engine/render/SpriteRenderer.h>
#include <gtest/gtest.h>

#include "FrontEndFixture.h"
#include "core/GlobalVariables.h"
#include "frontend/LevelDetailsInLevelSelection.h"
#include "frontend/LevelMap.h"
#include "frontend/LevelSelectionCamera.h"
#include "frontend/LevelSelectionHandler.h"
#include "services/bridge/StackManager.h"
#include "services/config/GameDataHandler.h"
#include "services/config/ServerDataHandler.h"

namespace frontend_testing {
namespace {

class LevelSelectionTest : public FrontEndTest {
 protected:
  // Saved progress as a finished level leaves it.
  static void Progress(int unlocked, int next, int stars = 0, int coins = 0) {
    engine::Settings::SetInt("UnloackedLevelsCount", unlocked);
    // A next level of 0 means none: the key is left unwritten instead of being stored as 0.
    if (next) engine::Settings::SetInt("TotalLevelsToUnlock", next);
    // Hands the stars out three per level from level 1 until they run out: 11 become 3, 3, 3 and 2
    // in levels 1 to 4. With 0 stars no star key is written, so earlier values stay.
    for (int level = 1; stars > 0; ++level, stars -= 3)
      engine::Settings::SetInt("StarsGainedInEachLevel" + std::to_string(level), std::min(stars, 3));
    engine::Settings::SetInt("CoinsAvalaibleInGame", coins);
  }
  // The default wait is long enough for the details to open by themselves. Tests that look at a
  // popup shown earlier pass a shorter time. The reference belongs to the loaded scene, so fetch
  // it anew after another Arrive.
  LevelSelectionHandler& Arrive(float seconds = 2.5f) {
    Load("LevelSelection");
    Seconds(seconds);
    return *LevelSelectionHandler::Instance;
  }
  static e_POPUP_STATE State() { return LevelSelectionHandler::Instance->mPopUpState; }
  void Script(const std::string& text) {
    engine::InputSystem::Current()->AddSource(std::make_unique<engine::ScriptedInputSource>(text, "test script"));
  }
};

TEST_F(LevelSelectionTest, FreshGameOpensLevelOnesDetailsByThemselves) {
  LevelSelectionHandler& map = Arrive();
  EXPECT_EQ(Stored("UnloackedLevelsCount"), 1);
  EXPECT_EQ(State(), e_POPUP_STATE::LevelDetails);
  EXPECT_EQ(GlobalVariables::iCurrentLevel, 1) << "level 0 of the fresh game is level 1";
  EXPECT_EQ(map._LevelNo->text, "Level 1");
  EXPECT_TRUE(CanvasOn("LevelDetails"));
  EXPECT_FALSE(map._StopsText->text.empty());
  // Five characters is the length of a "mm:ss" label; the limit itself is left open here.
  EXPECT_EQ(map._TimerText->text.size(), 5u) << map._TimerText->text;
  map.OnButtonClick("Play");
  Seconds(0.6f);
  EXPECT_EQ(Scene(), "LoadingScene");
  EXPECT_EQ(LevelSelectionHandler::PlayingTheme, "DesertTheme_Oil");
  EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, "DesertTheme_Oil");
}

TEST_F(LevelSelectionTest, AfterLevelFiveTheGateOpensWithEnoughStarsButNotWithTooFew) {
  // Eleven stars leave level 4 with two, one short of the twelve the gate before level 6 asks for.
  Progress(5, 6, 11, 500);
  LevelSelectionHandler& map = Arrive(1.0f);
  EXPECT_EQ(State(), e_POPUP_STATE::UnlockUsingStarsPopUp);
  EXPECT_EQ(Stored("UnloackedLevelsCount"), 5) << "a gate is not opened by finishing the level before it";
  EXPECT_EQ(map._StarReqText->text, "11 / 12");
  map.OnButtonClick("UnlockUsingStars");
  EXPECT_EQ(State(), e_POPUP_STATE::UnlockUsingStarsPopUp) << "one star short: the popup stays";
  EXPECT_EQ(Stored("UnloackedLevelsCount"), 5);

  // Raises level 4 from two stars to three, so the levels add up to 3 + 3 + 3 + 3 = 12. The second
  // press has to count the saved stars again to see this.
  engine::Settings::SetInt("StarsGainedInEachLevel4", 3);
  map.OnButtonClick("UnlockUsingStars");
  EXPECT_EQ(Stored("UnloackedLevelsCount"), 6);
  EXPECT_EQ(Stored("TotalStarsGainedInAllLevels"), 12) << "stars are a threshold, not spent";
  EXPECT_EQ(Stored("CoinsAvalaibleInGame"), 500);
  Seconds(1.2f);
  EXPECT_EQ(State(), e_POPUP_STATE::Levels);
}

// Arriving on the map checks the level and star achievements; each earned one is reported.
TEST_F(LevelSelectionTest, ArrivalReportsTheEarnedLevelAndStarAchievements) {
  const struct {
    // The star totals grow from row to row, which matters because Progress overwrites star keys
    // but never clears them: 51 stars fill levels 1 to 17, and 105 fill levels 1 to 35.
    int unlocked, stars, reported;
  } cases[] = {{1, 0, 0}, {11, 51, 3}, {31, 105, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unlocked);
    Progress(c.unlocked, 0, c.stars);
    engine::Settings::SetInt("TotalStarsGainedInAllLevels", 0);  // the map recomputes it first
    // Made anew for each row, so the count covers one arrival and not the reports of the rows
    // before it.
    testing_support::LogCapture log;
    Arrive(0.5f);
    EXPECT_EQ(log.Count("tstate SubmitAchievement"), static_cast<size_t>(c.reported));
  }
}

TEST_F(LevelSelectionTest, TheGateTakesItsPriceInCoinsAndClosesWhenThereAreTooFew) {
  // One coin below the price of 10000, with no stars that could open the gate instead.
  Progress(5, 6, 0, 9999);
  LevelSelectionHandler& map = Arrive(1.0f);
  map.OnButtonClick("UnlockUsingCoins");
  EXPECT_EQ(State(), e_POPUP_STATE::None) << "too few coins: the popup closes";
  EXPECT_EQ(Stored("UnloackedLevelsCount"), 5);
  // The state passes through None while the popup goes away; the map takes over once that has
  // played.
  Seconds(1.2f);
  EXPECT_EQ(State(), e_POPUP_STATE::Levels);

  // Exactly the price: the purchase must go through on equality and leaves 10000 - 10000 = 0
  // coins.
  engine::Settings::SetInt("CoinsAvalaibleInGame", 10000);
  map.OnMapHit("Unlock6");
  EXPECT_EQ(State(), e_POPUP_STATE::UnlockUsingStarsPopUp) << "the gate marker offers the gate again";
  map.OnButtonClick("UnlockUsingCoins");
  EXPECT_EQ(Stored("UnloackedLevelsCount"), 6);
  EXPECT_EQ(Stored("CoinsAvalaibleInGame"), 0);
  EXPECT_FALSE(map._UnlockLevels[0]->activeSelf()) << "a passed gate's marker goes";
}

// With the services' page stack the back key is the stack's: it closes the details first, then
// leaves the map, and the services' exit dialog never answers it too.
TEST_F(LevelSelectionTest, BackKeyThroughThePageStackClosesTheDetailsThenLeaves) {
  engine::Object& services = engine::Object::Create("PluginManager");
  // The stack has to outlive the scene loads below, since it is read again after the map has gone.
  engine::Object::DontDestroyOnLoad(services);
  auto& stack = services.AddComponent<StackManager>();
  Arrive();
  ASSERT_EQ(State(), e_POPUP_STATE::LevelDetails);
  ASSERT_EQ(stack.pages.size(), 1u);
  // With a StackManager present the handler ignores this button. If it acted as well, one press of
  // the back key would close the details and leave the map together.
  LevelSelectionHandler::Instance->OnButtonClick("BackKeyButton");
  EXPECT_EQ(State(), e_POPUP_STATE::LevelDetails) << "the dispatch's back key is left to the stack";
  stack.pages.back()->fun();
  Seconds(1.5f);
  EXPECT_EQ(State(), e_POPUP_STATE::Levels);
  // Running the top entry again on the plain map leaves it. The map therefore needs an entry on
  // the stack at this point too, after the first one has been used to close the details.
  stack.pages.back()->fun();
  Seconds(1.0f);
  EXPECT_EQ(Scene(), "LoadingScene");
  EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, "TrainSelection");
  EXPECT_TRUE(stack.pages.empty()) << "the map's entry went with it";
}

TEST_F(LevelSelectionTest, AFreshStartOpensTheMapOnTheFurthestOpenLevel) {
  // Next equals unlocked, so no further level opens on arrival and 30 remains the furthest one.
  Progress(30, 30, 60, 0);
  GlobalVariables::iCurrentLevel = 0;  // what a restarted game knows
  LevelSelectionHandler& map = Arrive();
  EXPECT_EQ(GlobalVariables::iCurrentLevel, 30);
  // Buttons are indexed from 0, levels from 1, so index 29 is level 30.
  const float button = map._LevelsButton[29]->transform().position().x;
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_NEAR(camera->transform().position().x, button, 3.5f) << "the map is opened where the player left off";
  EXPECT_EQ(map._LevelNo->text, "Level 30") << "with the level to play next";
}

// One arrival on the map: the saved unlocked count and next level, the level current at that
// moment, and the count and popup state expected afterwards. A next of 0 stands for a key that was
// never saved.
struct Arrival {
  int unlocked, next, current;
  int unlockedAfter;
  e_POPUP_STATE state;
};

class LevelArrivalTest : public LevelSelectionTest, public ::testing::WithParamInterface<Arrival> {};

// Opening a level and showing its details are separate decisions. With 7 unlocked and 8 next,
// level 8 opens in both of the first rows, but the details follow just in the row where the
// current level is already 8. In the other rows the unlocked count stays as it was.
TEST_P(LevelArrivalTest, ArrivalOpensTheNextLevelAndItsDetailsWhenItIsTheOneToPlay) {
  const Arrival& a = GetParam();
  Progress(a.unlocked, a.next);
  GlobalVariables::iCurrentLevel = a.current;
  Arrive();
  EXPECT_EQ(Stored("UnloackedLevelsCount"), a.unlockedAfter);
  EXPECT_EQ(State(), a.state);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, LevelArrivalTest,
    ::testing::Values(Arrival{7, 8, 8, 8, e_POPUP_STATE::LevelDetails},  // through the level's next level
                      Arrival{7, 8, 7, 8, e_POPUP_STATE::Levels},        // through the menu
                      Arrival{3, 0, 1, 3, e_POPUP_STATE::Levels},
                      Arrival{5, 999, 1, 5, e_POPUP_STATE::Levels},  // a next level out of range opens nothing
                      Arrival{2, 9, 1, 2, e_POPUP_STATE::Levels}));  // nor one that skips levels

// A level's time limit in seconds and the label the details must show for it.
struct Limit {
  int seconds;
  std::string shown;
};

class LevelTimerLabelTest : public LevelSelectionTest, public ::testing::WithParamInterface<Limit> {};

TEST_P(LevelTimerLabelTest, DetailsShowTheTimeLimitInMinutesAndSeconds) {
  Progress(3, 0);
  LevelSelectionHandler& map = Arrive();
  // Replaces level 2's limit before its details open, because the label is filled from this
  // component at that moment.
  map._LevelsButton[1]->GetComponent<LevelDetailsInLevelSelection>()->mi_TimerCountinSec = GetParam().seconds;
  map.OnButtonClick("Level2");
  Seconds(2.0f);
  EXPECT_EQ(State(), e_POPUP_STATE::LevelDetails);
  EXPECT_EQ(map._TimerText->text, GetParam().shown);
  map.OnButtonClick("Close");
  EXPECT_EQ(map._TimerText->text, "") << "closing clears the labels";
}

// 59 stays below the first full minute, 600 needs two digits for the minutes, and 125 splits into
// 2 minutes and 5 seconds, each padded to two digits. Zero is shown as a time and not as an empty
// label, which is reserved for closed details.
INSTANTIATE_TEST_SUITE_P(Limits, LevelTimerLabelTest,
                         ::testing::Values(Limit{59, "00:59"}, Limit{600, "10:00"}, Limit{125, "02:05"},
                                           Limit{0, "00:00"}));

TEST_F(LevelSelectionTest, TappedLevelButtonsOpenTheirDetailsAndLockedOnesAreRefused) {
  // Five stars give level 1 three and level 2 two. With three levels unlocked, level 4 at index 3
  // is the first to carry the locked picture.
  Progress(3, 0, 5);
  LevelSelectionHandler& map = Arrive();
  ASSERT_EQ(State(), e_POPUP_STATE::Levels);
  EXPECT_EQ(map._LevelsButton[0]->GetComponent<engine::SpriteRenderer>()->sprite, map._sprites[0]);
  EXPECT_EQ(map._LevelsButton[3]->GetComponent<engine::SpriteRenderer>()->sprite, map._sprites[1]);
  // The first three children of a level button are its stars, and a star counts as shown when its
  // renderer is enabled.
  const auto starShown = [&](int level, int star) {
    return map._LevelsButton[static_cast<size_t>(level - 1)]
        ->transform()
        .GetChild(star)
        ->gameObject()
        .GetComponent<engine::SpriteRenderer>()
        ->enabled();
  };
  EXPECT_TRUE(starShown(2, 0));
  EXPECT_TRUE(starShown(2, 1));
  EXPECT_FALSE(starShown(2, 2)) << "two of three stars in level 2";

  // Goes in as input and not through OnButtonClick, so finding the button under the tap is part of
  // the test.
  Script("0.1 tap Level5\n");
  Seconds(1.5f);
  EXPECT_EQ(State(), e_POPUP_STATE::Levels) << "level 5 is locked";
  Script("0.1 tap Level3\n");
  Seconds(2.0f);
  EXPECT_EQ(State(), e_POPUP_STATE::LevelDetails);
  EXPECT_EQ(GlobalVariables::iCurrentLevel, 3);
}

TEST_F(LevelSelectionTest, ALevelButtonSinksUnderTheFingerAndSpringsBack) {
  Progress(3, 0, 5);
  LevelSelectionHandler& map = Arrive();
  const engine::Transform& button = map._LevelsButton[1]->transform();
  const float rest = button.localScale().x;
  // Projects the button through the current camera, so the touch lands on it wherever the map has
  // scrolled to.
  const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(button.position());
  engine::InputSystem& input = *engine::InputSystem::Current();
  input.TouchDown(3, {at.x, at.y});
  // The press has to reach the button for a frame before it is released; the shrinking is checked
  // while the finger is still down.
  Frames(1);
  EXPECT_LT(button.localScale().x, rest * 0.9f);
  input.TouchUp(3, {at.x, at.y});
  Seconds(1.0f);
  EXPECT_NEAR(button.localScale().x, rest, 1e-4f);
  EXPECT_EQ(GlobalVariables::iCurrentLevel, 2) << "and the tap still opens the level";
}

TEST_F(LevelSelectionTest, DragScrollsTheMapBetweenItsEndsButNotFromTheTopOrBottomTenth) {
  Progress(1, 0);
  // A level in the middle of the map leaves the view room to move before it meets an end.
  GlobalVariables::iCurrentLevel = 25;
  LevelSelectionHandler& map = Arrive();
  map.OnButtonClick("Close");
  Seconds(1.2f);
  ASSERT_EQ(State(), e_POPUP_STATE::Levels);
  auto& camera = On<LevelSelectionCamera>("Main Camera");
  const float start = camera.dragObj->transform().position().x;
  engine::InputSystem& input = *engine::InputSystem::Current();
  // A drag in ten equal moves of one frame each, at a constant height, so the map sees a
  // travelling finger and not a jump. The second after the release lets the scrolling come to rest
  // before positions are compared.
  const auto drag = [&](float y, float dx) {
    input.TouchDown(0, {800, y});
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
      input.TouchMove(0, {800 + dx * static_cast<float>(i) / 10.0f, y});
      Frames(1);
    }
    input.TouchUp(0, {800 + dx, y});
    Seconds(1.0f);
  };
  // At height 700 the press falls in the strip that does not scroll, at 360 in the part that does.
  // Apart from the height, the two drags are the same.
  drag(700.0f, -400.0f);
  EXPECT_FLOAT_EQ(camera.dragObj->transform().position().x, start) << "a press in the top tenth";
  drag(360.0f, -400.0f);
  const float moved = camera.dragObj->transform().position().x;
  EXPECT_GT(moved, start + 2.0f) << "a drag to the left moves the view right";
  // Far more dragging than the map is wide, so the view is pushed against its right end. The extra
  // wait gives it time to be pulled back to RightLimit.
  for (int i = 0; i < 20; ++i) drag(360.0f, -600.0f);
  Seconds(2.0f);
  EXPECT_NEAR(camera.dragObj->transform().position().x, camera.RightLimit, 0.2f) << "pulled back to the last level";
  EXPECT_NEAR(camera.transform().position().x, camera.RightLimit, 0.5f) << "the camera follows";
}

TEST_F(LevelSelectionTest, RatePopupComesAfterTheConfiguredLevelsUntilThePlayerAnswers) {
  engine::Object& services = engine::Object::Create("Services");
  engine::Object::DontDestroyOnLoad(services);
  auto& config = services.AddComponent<ServerDataHandler>();
  config.BaseData.RatePopUp.isEnabled = true;
  // The numbers name finished levels: arriving with level 4 as the current one means level 3 has
  // just been played, so the popup is due.
  config.BaseData.RatePopUp.levelNumbers = {3};
  services.AddComponent<GameDataHandler>();
  Progress(4, 4);
  GlobalVariables::iCurrentLevel = 4;
  LevelSelectionHandler& map = Arrive(1.0f);
  EXPECT_EQ(State(), e_POPUP_STATE::ratepop);
  EXPECT_TRUE(LevelSelectionHandler::inRatePop);
  EXPECT_TRUE(CanvasOn("RatePopUp"));
  map.OnMapHit("Level2");
  EXPECT_EQ(State(), e_POPUP_STATE::ratepop) << "the map is not there while the rate popup is up";
  map.OnButtonClick("Cancel");
  EXPECT_EQ(State(), e_POPUP_STATE::Levels);
  EXPECT_EQ(Stored("CanclRatingForCurrentGame"), 1);
  EXPECT_FALSE(CanvasOn("RatePopUp"));

  // The configuration and the saved progress are as they were for the first arrival, so it is the
  // player's answer that now keeps the popup away.
  Arrive(1.0f);
  EXPECT_NE(State(), e_POPUP_STATE::ratepop) << "declined once, never offered again";
}

TEST_F(LevelSelectionTest, BackGoesToTheShowroomThroughTheLoadingScene) {
  Progress(3, 0);
  LevelSelectionHandler& map = Arrive();
  map.OnButtonClick("Back");
  Seconds(0.6f);
  EXPECT_EQ(Scene(), "LoadingScene");
  EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, "TrainSelection");
}

TEST_F(LevelSelectionTest, SavedStarsOutOfRangeShowAsTheNearestCountAndCoinsNeverBelowZero) {
  // No stars are handed out here, so the two values written below are the whole star count.
  Progress(3, 0, 0, -250);
  engine::Settings::SetInt("StarsGainedInEachLevel1", -4);
  engine::Settings::SetInt("StarsGainedInEachLevel2", 9);
  testing_support::LogCapture log;
  LevelSelectionHandler& map = Arrive();
  const auto starsShown = [&](int level) {
    const engine::Transform& button = map._LevelsButton[static_cast<size_t>(level - 1)]->transform();
    int shown = 0;
    for (int star = 0; star < 3; ++star)
      shown += button.GetChild(star)->gameObject().GetComponent<engine::SpriteRenderer>()->enabled();
    return shown;
  };
  EXPECT_EQ(starsShown(1), 0);
  EXPECT_EQ(starsShown(2), 3);
  // Each level is limited before adding: -4 counts as 0 and 9 as 3, giving 3. Adding the raw
  // values would give 5.
  EXPECT_EQ(map._StarsCount->text, "3");
  // The label stops at 0 for the stored -250.
  EXPECT_EQ(map._CoinsText->text, "0");
  EXPECT_TRUE(log.Contains("Saved stars of level 2 are 9; counting them as 3"));
}

TEST_F(LevelSelectionTest, CurrentLevelOutOfRangeIsShownAsTheLastAndSaysSo) {
  Progress(50, 50);
  GlobalVariables::iCurrentLevel = 80;
  testing_support::LogCapture log;
  LevelSelectionHandler& map = Arrive();
  // The correction is written back to the global, so code that reads the current level later gets
  // 50 and not 80.
  EXPECT_EQ(GlobalVariables::iCurrentLevel, 50);
  EXPECT_TRUE(log.Contains("Current level 80 is out of range"));
  const engine::Vector3 marker = map._AnimationObj->transform().position();
  // The marker stands 0.04 to the left of the last level's button, which shows that it uses the
  // corrected level too.
  EXPECT_NEAR(marker.x, LevelMap::ButtonPosition(50).x - 0.04f, 1e-3f);
}

}  // namespace
}  // namespace frontend_testing
