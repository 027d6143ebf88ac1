/*
 * Presses the level run's buttons by name and checks the game state, the open popup, the visible
 * canvases and the time scale after each step. A test starts a level, usually drives, opens a
 * popup through a button or a manager handler, and then lets frames pass, because some popups stop
 * time or finish opening only after a delay. The state sits in statics shared with the manager, so
 * the order of clicks and waits is part of what is tested. Two tables cover the ways out of a
 * level and the offers that follow a completed one.
 */
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/Time.h>
#include <engine/ui/Canvas.h>
#include <gtest/gtest.h>

#include "GamePlayFixture.h"
#include "core/GlobalVariables.h"
#include "services/dispatch/ExternalInterfaceHandler.h"
#include "services/config/ServerDataHandler.h"

namespace level_testing {
namespace {

using G = eGAME_STATE;

// The scenes a level run leaves for, as empty stand-ins; registered once per process.
void RegisterDestinations() {
  // Each row of the leaving table calls this in the same process, so names already registered are
  // skipped. The scenes build nothing and report success, which is enough to serve as a
  // destination.
  for (const char* name : {"LoadingScene", "MenuScene", "TrainSelection", "PopUpsTest.Theme"})
    if (!engine::SceneManager::Exists(name)) engine::SceneManager::Register(name, [] { return true; });
}

class PopUpsTest : public GamePlayTest {
 protected:
  void Click(const std::string& name) { gm().OnButtonClick(name); }
  void Back() { Click("BackKeyButton"); }
  // Counts 60 frames to the second. The added 0.5 makes the cast round to the nearest frame
  // instead of dropping one when the float product lands just below a whole number: 0.9 s gives 54
  // frames and 1.7 s gives 102.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // The level run failed by its timer, its popup up.
  void FailByTime() {
    // The state is written by hand before the handler runs, so no test has to wait for a real
    // timer to expire. The closing assertion stops a caller from going on with a run that did not
    // fail.
    GlobalVariables::mGameState = G::LevelFailed;
    gm().OnLevelFailed();
    Seconds(1.0f);
    ASSERT_EQ(GlobalVariables::mGameState, G::LevelFailed);
  }
  void Complete() {
    gm().OnStationStop();
    // The result popup follows the station stop with a delay, so its state cannot be checked at
    // once. Callers can rely on LevelComplete being reached when this returns without a failure.
    Seconds(1.7f);
    ASSERT_EQ(GlobalVariables::mGameState, G::LevelComplete);
  }
  std::string Popup() const { return gm().OpenPopUp(); }
};

TEST_F(PopUpsTest, PauseHoldsTheTrainThenStopsTimeAndResumeGivesItBack) {
  StartLevel({.level = 3});
  Drive();
  Click("PauseButton");
  EXPECT_EQ(GlobalVariables::mGameState, G::Station) << "held while the page opens";
  EXPECT_EQ(Popup(), "PausePopUp");
  EXPECT_FALSE(CanvasShown("GamePlayUICanvas"));
  Click("Resume");
  EXPECT_EQ(GlobalVariables::mGameState, G::Station) << "no button acts while it opens";
  // The pause has two phases: Station while the page opens, then Pause with time at zero. The
  // Resume sent in the first phase must be dropped, not remembered, or the run would not be in
  // Pause after these 54 frames.
  Seconds(0.9f);
  EXPECT_EQ(GlobalVariables::mGameState, G::Pause);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Click("Resume");
  EXPECT_EQ(GlobalVariables::mGameState, G::GamePlay);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(CanvasShown("GamePlayUICanvas"));
  EXPECT_EQ(Popup(), "");
}

TEST_F(PopUpsTest, PauseOverAFirstLevelHintBringsTheHintBackButTheExitWaits) {
  StartLevel({.level = 1});
  gm().StartGamePlayAfterInitialCameraPos();
  ASSERT_TRUE(GamePlayManager::IsInstructionAvlaiable);
  Back();
  EXPECT_EQ(Popup(), "") << "no exit popup over a hint";
  Click("PauseButton");
  EXPECT_EQ(Popup(), "PausePopUp");
  Seconds(1.0f);
  ASSERT_EQ(GlobalVariables::mGameState, G::Pause);
  Click("Resume");
  // A first-level hint comes back with the run in GamePlay and time running, whereas a track hint
  // comes back in Instruction with time stopped.
  EXPECT_EQ(GlobalVariables::mGameState, G::GamePlay);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::CameraButton);
}

// A track hint is up: paused before or after it has stopped time, the pause page gives it back
// waiting for OK with time stopped, and OK then drives on.
TEST_F(PopUpsTest, PauseOverATrackHintGivesBackTheHintWithItsOkButton) {
  // The two waits are 6 and 30 frames, one on each side of the moment the hint stops time. The
  // second pass starts another level in the same test, after the first has closed its hint with OK
  // and left time running.
  for (float before : {0.1f, 0.5f}) {
    StartLevel({.level = 2});
    Drive();
    gm().SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE::Horn);
    Seconds(before);
    Click("PauseButton");
    EXPECT_EQ(Popup(), "PausePopUp") << before;
    Seconds(1.0f);
    ASSERT_EQ(GlobalVariables::mGameState, G::Pause) << before;
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Click("Resume");
    EXPECT_EQ(GlobalVariables::mGameState, G::Instruction) << before;
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::Horn);
    Click("InsOkButton");
    EXPECT_EQ(GlobalVariables::mGameState, G::GamePlay);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(GamePlayManager::IsInstructionAvlaiable);
  }
}

TEST_F(PopUpsTest, BackWhileDrivingStopsTimeAfterHalfASecondAndPlayOnResumes) {
  StartLevel({.level = 2});
  Drive();
  Back();
  EXPECT_EQ(GlobalVariables::mGameState, G::ExitPopUp);
  EXPECT_TRUE(GamePlayManager::InPlayArea);
  EXPECT_EQ(Popup(), "ExitCanvas");
  EXPECT_TRUE(CanvasShown("GamePlayUICanvas")) << "the head-up display stays";
  // These 18 frames end at 0.3 s, short of the half second, so time still runs. The next 18 bring
  // the total to 0.6 s, when it must have stopped.
  Seconds(0.3f);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  Seconds(0.3f);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Click("PlayOn");
  EXPECT_EQ(GlobalVariables::mGameState, G::GamePlay);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(GamePlayManager::InPlayArea);
  EXPECT_EQ(Popup(), "");
}

TEST_F(PopUpsTest, PlayOnBeforeTimeStopsKeepsItRunning) {
  StartLevel({.level = 2});
  Drive();
  Back();
  Seconds(0.2f);
  Click("PlayOn");
  // The stop that Back scheduled would fall due half a second after the click. Waiting until 1.2 s
  // in all shows that PlayOn cancelled it; a stop left pending would freeze the run after the
  // popup had gone.
  Seconds(1.0f);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(GlobalVariables::mGameState, G::GamePlay);
}

TEST_F(PopUpsTest, BackAgainReturnsToDrivingExceptFromTheLevelMap) {
  StartLevel({.level = 2});
  Drive();
  Back();
  Seconds(0.6f);
  Back();
  EXPECT_EQ(GlobalVariables::mGameState, G::GamePlay);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Popup(), "");

  // With the menu state at LevelSelection, the second Back neither closes the exit popup nor quits
  // the game, so the state stays at ExitPopUp.
  GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;
  Back();
  Seconds(0.6f);
  Back();
  EXPECT_EQ(GlobalVariables::mGameState, G::ExitPopUp);
  EXPECT_FALSE(world().quitRequested());
}

TEST_F(PopUpsTest, ExitWhileDrivingFailsTheRunAsTryAgainAndSavesNothing) {
  StartLevel({.level = 5});
  Drive();
  Back();
  Seconds(0.6f);
  Click("Exit");
  // Exit was clicked with time stopped. The scale has to be back at 1 straight after the click,
  // before the wait for the failure popup begins.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  Seconds(1.0f);
  EXPECT_EQ(GlobalVariables::mGameState, G::LevelFailed);
  EXPECT_EQ(TextOf("LF_Title").text, "Try Again !");
  EXPECT_EQ(Popup(), "LevelFailed");
  // Asking for the key itself tells a run that saved nothing from one that saved a zero.
  EXPECT_FALSE(engine::Settings::HasKey("TotalLevelsToUnlock"));
  EXPECT_FALSE(engine::Settings::HasKey("StarsGainedInEachLevel5"));
}

TEST_F(PopUpsTest, ExitPopUpOverAResultGoesBackToIt) {
  StartLevel({.level = 2});
  Drive();
  FailByTime();
  Back();
  EXPECT_EQ(GlobalVariables::mGameState, G::ExitPopUp);
  // InPlayArea separates the two uses of the exit popup. Over driving it is true and Exit fails
  // the run; over a result it is false and Exit quits the game.
  EXPECT_FALSE(GamePlayManager::InPlayArea);
  EXPECT_FALSE(CanvasShown("LevelFailed"));
  Seconds(1.0f);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "time stops only over driving";
  Back();
  EXPECT_EQ(GlobalVariables::mGameState, G::LevelFailed);
  EXPECT_TRUE(CanvasShown("LevelFailed"));
  EXPECT_FALSE(CanvasShown("ExitCanvas"));

  // The previous Back closed the exit popup, so it has to be opened again before Exit can act.
  Back();
  Click("Exit");
  EXPECT_TRUE(world().quitRequested()) << "Exit outside the play area leaves the game";
}

// One way out of a level. The from state selects the setup: LevelFailed and LevelComplete go
// through the fixture's helpers, and Pause opens the page and waits for time to stop. A row with
// another state would click its button while still driving.
struct Leaving {
  const char* name;
  int level;
  G from;
  const char* button;
  const char* destination;
  int levelAfter;
};
class LeavingTheLevel : public PopUpsTest, public testing::WithParamInterface<Leaving> {};

TEST_P(LeavingTheLevel, GoesThroughTheLoadingScene) {
  RegisterDestinations();
  const Leaving& c = GetParam();
  StartLevel({.level = c.level});
  // This has to come after StartLevel, because starting a run records the active scene as the
  // theme being played and would overwrite the name. Retry then aims at a scene that is
  // registered.
  GamePlayManager::sPlayingTheme = "PopUpsTest.Theme";
  Drive();
  if (c.from == G::LevelFailed) FailByTime();
  if (c.from == G::LevelComplete) Complete();
  if (c.from == G::Pause) {
    Click("PauseButton");
    Seconds(0.9f);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  }
  Click(c.button);
  EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, c.destination);
  EXPECT_EQ(GlobalVariables::iCurrentLevel, c.levelAfter);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // The click has already set the destination, the level number and the time scale, but the active
  // scene changes only with the next frame. The manager is then gone along with the scene it
  // belonged to.
  Frames(1);
  EXPECT_EQ(world().activeScene().name, "LoadingScene");
  EXPECT_FALSE(GamePlayManager::Instance);
  EXPECT_EQ(GlobalVariables::mGameState, G::InitialDelay) << "no popup state outlives the level";
}

// Retry and Home keep the level number, and only NextLevel moves it: 6 becomes 7, while 50, the
// last level, wraps round to 1. Retry returns to the theme, Home goes to the menu and NextLevel
// goes to train selection.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LeavingTheLevel,
    testing::Values(Leaving{"RetryAfterFailing", 2, G::LevelFailed, "Retry", "PopUpsTest.Theme", 2},
                    Leaving{"HomeAfterFailing", 2, G::LevelFailed, "Home", "MenuScene", 2},
                    Leaving{"RetryAfterCompleting", 6, G::LevelComplete, "Retry", "PopUpsTest.Theme", 6},
                    Leaving{"HomeAfterCompleting", 6, G::LevelComplete, "Home", "MenuScene", 6},
                    Leaving{"NextLevel", 6, G::LevelComplete, "NextLevel", "TrainSelection", 7},
                    Leaving{"NextLevelAfterTheLast", 50, G::LevelComplete, "NextLevel", "TrainSelection", 1},
                    Leaving{"RetryFromPause", 3, G::Pause, "Retry", "PopUpsTest.Theme", 3},
                    Leaving{"HomeFromPause", 3, G::Pause, "Home", "MenuScene", 3}),
    [](const testing::TestParamInfo<Leaving>& info) { return info.param.name; });

TEST_F(PopUpsTest, AThemeNotInTheBuildIsLoggedAndThePopUpStaysUsable) {
  testing_support::LogCapture log;
  StartLevel({.level = 2});
  GamePlayManager::sPlayingTheme = "PopUpsTest.NoSuchTheme";
  Drive();
  FailByTime();
  Click("Retry");
  Frames(1);
  EXPECT_TRUE(log.Contains("\"PopUpsTest.NoSuchTheme\" is not in the build"));
  EXPECT_TRUE(GamePlayManager::Instance);
  EXPECT_EQ(GlobalVariables::mGameState, G::LevelFailed);
  EXPECT_EQ(Popup(), "LevelFailed");
  // Opening the exit popup shows that the refused load left the manager still answering buttons.
  Back();
  EXPECT_EQ(Popup(), "ExitCanvas");
}

TEST_F(PopUpsTest, TheThemeBeingPlayedIsTheSceneTheRunStartedIn) {
  StartLevel({.level = 2});
  EXPECT_EQ(GamePlayManager::sPlayingTheme, world().activeScene().name);
}

TEST_F(PopUpsTest, AMissingPopUpMakesItsRowDoNothing) {
  testing_support::LogCapture log;
  StartLevel({.level = 2});
  engine::Object::Destroy(*engine::Object::Find("ExitCanvas"));
  engine::Object::Destroy(*engine::Object::Find("PausePopUp"));
  Frames(1);
  Drive();
  Back();
  Click("PauseButton");
  // One second outlasts both the half second before the exit popup stops time and the opening of
  // the pause page, so a stop started without its popup would show up here.
  Seconds(1.0f);
  EXPECT_EQ(GlobalVariables::mGameState, G::GamePlay);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PopUpsTest, LeavingTheSceneGivesTimeBack) {
  StartLevel({.level = 3});
  Drive();
  Click("PauseButton");
  Seconds(0.9f);
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  // The time scale is global and outlives the manager. If the paused manager did not restore it
  // when destroyed, the next scene would start frozen.
  engine::Object::Destroy(*engine::Object::Find("GamePlayManager"));
  Frames(1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The offers after a completed level, by level and by what is already saved.
struct Offer {
  const char* name;
  int level;
  const char* savedKey;  // set to savedValue before the level completes
  int savedValue;
  bool rateConfigured;
  G expect;
  const char* popup;
};
class OfferAfterCompleting : public PopUpsTest, public testing::WithParamInterface<Offer> {};

TEST_P(OfferAfterCompleting, OpensOverTheResult) {
  const Offer& c = GetParam();
  // Saved before the level starts, so the value is in place whenever the run reads it.
  if (*c.savedKey) engine::Settings::SetInt(c.savedKey, c.savedValue);
  if (c.rateConfigured) {
    // Rating needs the service's configuration as well as a listed level. The rate rows complete
    // level 3, which is in the list; without this component the same level brings no offer.
    auto& config = engine::Object::Create("Services").AddComponent<ServerDataHandler>();
    config.BaseData.RatePopUp.isEnabled = true;
    config.BaseData.RatePopUp.levelNumbers = {3, 10};
  }
  StartLevel({.level = c.level});
  Drive();
  Complete();
  // Nothing is clicked: an offer has to open by itself after the result. The wait matters just as
  // much to the rows that expect none, since it gives an unwanted offer time to appear.
  Seconds(3.0f);
  EXPECT_EQ(GlobalVariables::mGameState, c.expect);
  EXPECT_EQ(Popup(), c.popup);
  // An offer takes the place of the result canvas, so that canvas is visible only in the rows
  // where no offer comes.
  EXPECT_EQ(CanvasShown("LevelComplete"), c.expect == G::LevelComplete);
}

// Most offers are paired with a row that holds them back. A saved sharetrain1, whether 1 on level
// 4 or 4 on level 12, stops the train offer, and either rating key stops the rate popup even
// though level 3 is configured.
INSTANTIATE_TEST_SUITE_P(
    Levels, OfferAfterCompleting,
    testing::Values(Offer{"ShareLevel", 9, "", 0, false, G::Share, "ShareCanvas"},
                    Offer{"ShareAndRateLevelHasNoShare", 7, "", 0, false, G::LevelComplete, "LevelComplete"},
                    Offer{"PlainLevel", 5, "", 0, false, G::LevelComplete, "LevelComplete"},
                    Offer{"TrainOnLevel4", 4, "", 0, false, G::ShareTrain, "oneTimeShareCanvas"},
                    Offer{"TrainOnLevel4Once", 4, "sharetrain1", 1, false, G::LevelComplete, "LevelComplete"},
                    Offer{"TrainOnLevel12", 12, "", 0, false, G::ShareTrain, "oneTimeShareCanvas"},
                    Offer{"TrainOnLevel12Declined", 12, "sharetrain1", 4, false, G::LevelComplete, "LevelComplete"},
                    Offer{"RateWhenConfigured", 3, "", 0, true, G::Rate, "RateCanvas"},
                    Offer{"RateNotConfigured", 3, "", 0, false, G::LevelComplete, "LevelComplete"},
                    Offer{"RateOnceRated", 3, "DoneWithRating", 1, true, G::LevelComplete, "LevelComplete"},
                    Offer{"RateOnceDeclined", 3, "CanclRatingForCurrentGame", 1, true, G::LevelComplete,
                          "LevelComplete"}),
    [](const testing::TestParamInfo<Offer>& info) { return info.param.name; });

TEST_F(PopUpsTest, EachOfferClosesBackToTheResult) {
  struct Close {
    void (GamePlayManager::*open)();
    G state;
    const char* button;
    const char* savedKey;
  };
  for (const Close& c : {Close{&GamePlayManager::OnShowSharePopUp, G::Share, "Cancel", ""},
                         Close{&GamePlayManager::OnShowSharePopUp, G::Share, "Share", ""},
                         Close{&GamePlayManager::OnShowSharePopUp, G::Share, "BackKeyButton", ""},
                         Close{&GamePlayManager::OnShowShareTrainPopUp, G::ShareTrain, "Cancelshare", ""},
                         Close{&GamePlayManager::OnShowShareTrainPopUp, G::ShareTrain, "Share", ""},
                         Close{&GamePlayManager::OnShowRatePopUp, G::Rate, "Later", ""},
                         Close{&GamePlayManager::OnShowRatePopUp, G::Rate, "Cancel", "CanclRatingForCurrentGame"},
                         Close{&GamePlayManager::OnShowRatePopUp, G::Rate, "Rate", "DoneWithRating"}}) {
    SCOPED_TRACE(c.button);
    // Only the first pass plays a level through. Every close leads back to LevelComplete, so later
    // passes open their offer over the same result.
    if (!GamePlayManager::Instance) {
      StartLevel({.level = 5});
      Drive();
      Complete();
    }
    (gm().*c.open)();
    ASSERT_EQ(GlobalVariables::mGameState, c.state);
    EXPECT_FALSE(CanvasShown("LevelComplete"));
    Click(c.button);
    EXPECT_EQ(GlobalVariables::mGameState, G::LevelComplete);
    EXPECT_EQ(Popup(), "LevelComplete");
    if (*c.savedKey) {
      EXPECT_EQ(engine::Settings::GetInt(c.savedKey), 1);
      // With either rating key stored, the request must be refused and the result left in place.
      // The row for Later stores nothing, and the Cancel row after it relies on the popup still
      // opening.
      gm().OnShowRatePopUp();
      EXPECT_EQ(GlobalVariables::mGameState, G::LevelComplete) << "the rate popup never opens again";
      // The key left by Cancel would keep the following Rate row from opening its popup.
      engine::Settings::DeleteKey(c.savedKey);
    }
  }
}

TEST_F(PopUpsTest, ButtonsOfOtherStatesDoNothing) {
  StartLevel({.level = 2});
  for (const char* button : {"Retry", "Home", "NextLevel", "Resume", "Exit", "PlayOn", "Share", "Rate", "Sound"})
    Click(button);
  EXPECT_EQ(GlobalVariables::mGameState, G::InitialDelay);
  // Most of the same names are tried again while driving, since a button may be ignored before the
  // start and still act wrongly once the run is under way.
  Drive();
  for (const char* button : {"Retry", "Home", "NextLevel", "Resume", "Exit", "PlayOn", "Share", "Rate", "Halt"})
    Click(button);
  EXPECT_EQ(GlobalVariables::mGameState, G::GamePlay);
  EXPECT_EQ(Popup(), "");
  EXPECT_EQ(world().activeScene().name, engine::SceneManager::GetActiveScene().name);
}

}  // namespace
}  // namespace level_testing
