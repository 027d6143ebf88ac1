/*
 * Plays the first level's tutorial in a headless game and checks what the player would see: the
 * hint text, the OK button, the pointing hand and whether the game runs or stands. Input is mostly
 * scripted touches, with a few direct calls to the manager. Neither shows its full effect until
 * frames have run, so the tests alternate between acting, running for a while and looking. Game
 * state, instruction state and the manager are globals shared with the game, and the helpers find
 * overlay parts by object name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <engine/SceneManager.h>
#include <engine/input/InputSystem.h>
#include <engine/platform/ScriptedInputSource.h>
#include <engine/platform/Runner.h>
#include <engine/Time.h>
#include <engine/tween/Tween.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/platform/WorldSetup.h>

#include "core/GlobalVariables.h"
#include "languages/LanguageHandler.h"
#include "languages/TextReader.h"
#include "level/run/GamePlayManager.h"
#include "level/run/InstructionHandler.h"
#include "support/HeadlessGame.h"
#include "support/WorldFixture.h"

namespace {

using S = e_INSTRUCTION_STATE;

// Level 1 from its fly-in, driven through the overlay the way a player's fingers would.
class TutorialOverlayTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    // The runner is kept in a member so that it lives as long as the test.
    runner_ = testing_support::StartHeadlessGame(world(), RAILRUN_CONTENT_DIR);
    engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf("DesertTheme_Oil"));
    // The language table comes with the menus; a run started straight into a level loads its own.
    engine::Object::Create("TextReader").AddComponent<Localization::TextReader>();
  }
  // Stamps the line with the current unscaled time, so it is due at once: at 3.7 s, "tap
  // CameraButton" becomes "3.700000 tap CameraButton". Nothing is pressed until the next For runs
  // frames.
  void Play(const std::string& line) {
    engine::InputSystem::Current()->AddSource(
        std::make_unique<engine::ScriptedInputSource>(std::to_string(world().unscaledTime()) + " " + line, "run"));
  }
  // Counts unscaled time, since hints and the pause page stop the scaled clock and a loop on that
  // would not end. It runs whole frames of 1/60 s, so it may overshoot by up to one frame.
  void For(double seconds) {
    const double until = world().unscaledTime() + seconds;
    while (world().unscaledTime() < until) world().Frame(1.0f / 60.0f);
  }
  // The name must belong to an object that has an Image, as the result is dereferenced.
  static engine::Image& ImageOf(const std::string& name) {
    return *engine::Object::Find(name)->GetComponent<engine::Image>();
  }
  // An image faded to alpha 0 counts as hidden even when it is enabled.
  static bool Shown(const std::string& name) { return ImageOf(name).IsShown() && ImageOf(name).color.a > 0.0f; }
  static std::string HintText() {
    return engine::Object::Find("InstructionText")->GetComponent<engine::Text>()->text;
  }
  std::unique_ptr<engine::Runner> runner_;
};

TEST_F(TutorialOverlayTest, HintsOfTheFirstLevelShowTheOkButtonOnlyWhereItAdvances) {
  // Long enough for the fly-in to end; the asserts below stop the test here if it has not.
  For(3.7);
  ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
  ASSERT_EQ(GlobalVariables::mInsState, S::CameraButton);
  ASSERT_TRUE(InstructionHandler::Instance);
  const std::string hint1 = LanguageHandler::GetCurrentLanguageText("hint1");
  // Without this, a missing table could leave both sides empty and the comparison would pass.
  ASSERT_FALSE(hint1.empty());
  EXPECT_EQ(HintText(), hint1);
  // This hint is answered by the camera button itself, so it offers no OK.
  EXPECT_FALSE(Shown("InsOkButton"));
  EXPECT_TRUE(Shown("InsBG"));
  EXPECT_TRUE(Shown("InsDim"));
  // The hand points at the camera button, not somewhere off screen.
  const engine::Rect hand = ImageOf("InsHand").ScreenRect();
  const engine::Rect camera = ImageOf("CameraButton").ScreenRect();
  EXPECT_LT(std::abs(hand.center().x - camera.center().x), 200.0f);

  Play("tap CameraButton");
  For(0.3);
  EXPECT_EQ(HintText(), LanguageHandler::GetCurrentLanguageText("hint2"));
  EXPECT_FALSE(Shown("InsOkButton"));
  // The second camera tap ends the camera hints, and the next hint is the first with an OK button.
  Play("tap CameraButton");
  For(0.3);
  ASSERT_EQ(GlobalVariables::mInsState, S::TimeForLevels);
  EXPECT_EQ(HintText(), LanguageHandler::GetCurrentLanguageText("hint3"));
  ASSERT_TRUE(Shown("InsOkButton"));

  // Four taps on the button's own rectangle, through the click hit test.
  const struct {
    S next;
    const char* key;
    bool okShown;
  } steps[] = {{S::SpeedLimit, "hint4", true},
               {S::Speed, "hint5", true},
               {S::XpPoints, "hint6", true},
               {S::Accelration, "hint7", false}};
  // Each row holds what must be true after a tap on the OK of the hint before it, so the first tap
  // leaves hint3 for hint4. The last row has no OK button, which is why the taps end there.
  for (const auto& step : steps) {
    const engine::Vector2 ok = ImageOf("InsOkButton").ScreenRect().center();
    Play("tap " + std::to_string(ok.x) + " " + std::to_string(ok.y));
    For(0.3);
    ASSERT_EQ(GlobalVariables::mInsState, step.next) << step.key;
    EXPECT_EQ(HintText(), LanguageHandler::GetCurrentLanguageText(step.key));
    EXPECT_EQ(Shown("InsOkButton"), step.okShown) << step.key;
  }
  EXPECT_GT(engine::Tween::Count(*engine::Object::Find("InsHand")), 0) << "the hand moves";

  // Clearing the instruction must also end the hand's tween, or it would keep running behind a
  // hidden overlay.
  GamePlayManager::Instance->ChangeInstructionState(S::NoInstruction);
  EXPECT_EQ(HintText(), "");
  for (const char* name : {"InsOkButton", "InsBG", "InsDim"}) EXPECT_FALSE(Shown(name)) << name;
  EXPECT_EQ(engine::Tween::Count(*engine::Object::Find("InsHand")), 0);
}

// A track volume's hint stops time: its OK button shows (even for the brake hint) and the
// switch hint's hand keeps sliding on unscaled time.
TEST_F(TutorialOverlayTest, TriggeredHintsShowOkAndTheSwitchHandSlidesWhileTimeStands) {
  For(3.7);
  ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
  GamePlayManager& gm = *GamePlayManager::Instance;
  // Clears the opening hint so that each trigger starts from a running game without one.
  gm.ChangeInstructionState(S::NoInstruction);

  const struct {
    S trigger;
    const char* key;
  } cases[] = {{S::Break, "hint8"}, {S::ChangeDirection_Left, "hint15"}, {S::Horn, "hint10"}};
  for (const auto& c : cases) {
    gm.SetInstructionVisibleOnTrigger(c.trigger);
    For(0.3);
    ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::Instruction) << c.key;
    EXPECT_EQ(HintText(), LanguageHandler::GetCurrentLanguageText(c.key));
    EXPECT_TRUE(Shown("InsOkButton")) << c.key;
    if (c.trigger == S::ChangeDirection_Left) {
      engine::Transform& hand = engine::Object::Find("InsHand")->transform();
      // The game stands still here, so a hand moved by scaled time would show the same x after 0.3
      // s.
      const float before = hand.localPosition().x;
      For(0.3);
      EXPECT_NE(hand.localPosition().x, before) << "the hand slides with time stopped";
    }
    // Answering brings the game back to GamePlay, which is also where the next case has to start.
    const engine::Vector2 ok = ImageOf("InsOkButton").ScreenRect().center();
    Play("tap " + std::to_string(ok.x) + " " + std::to_string(ok.y));
    For(0.3);
    EXPECT_EQ(GlobalVariables::mInsState, S::NoInstruction) << c.key;
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay) << c.key;
    EXPECT_FALSE(Shown("InsOkButton")) << c.key;
  }
}

// In the moment before a track hint stops the game, the brake (which answers the stop hint)
// or OK answers it: the game drives on, never stopped behind a hint without its OK button.
TEST_F(TutorialOverlayTest, AHintAnsweredBeforeItStopsTheGameLeavesItRunning) {
  For(3.7);
  ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
  GamePlayManager& gm = *GamePlayManager::Instance;
  gm.ChangeInstructionState(S::NoInstruction);
  for (const char* answer : {"BreakButton", "InsOkButton"}) {
    // Wrapped in std::string to compare the letters; two char pointers would be compared by
    // address.
    gm.SetInstructionVisibleOnTrigger(answer == std::string("BreakButton") ? S::Break : S::Horn);
    // About three frames: the hint has been triggered, but the game has not stopped yet. The test
    // above finds it stopped after 0.3 s.
    For(0.05);
    const engine::Vector2 at = ImageOf(answer).ScreenRect().center();
    // The brake is pressed with finger 2 and stays held, while OK is a direct call to the manager.
    if (answer == std::string("BreakButton"))
      Play("down 2 " + std::to_string(at.x) + " " + std::to_string(at.y));
    else
      gm.OnButtonClick(answer);
    // Longer than the 0.3 s after which an unanswered hint has stopped the game, so a stop that
    // was still pending would show up here.
    For(0.5);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay) << answer;
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << answer;
    EXPECT_FALSE(GamePlayManager::IsInstructionAvlaiable) << answer;
    // Lifts the finger from the brake before the next round. In the OK round finger 2 was never
    // down.
    Play("up 2 " + std::to_string(at.x) + " " + std::to_string(at.y));
    For(0.1);
  }
}

// The overlay sits above the popups: a failed run takes its hint away, and the pause page
// hides it until the page closes.
TEST_F(TutorialOverlayTest, NoHintCoversAPopup) {
  For(3.7);
  GamePlayManager& gm = *GamePlayManager::Instance;
  ASSERT_EQ(GlobalVariables::mInsState, S::CameraButton);
  // Either the whole canvas or its background may be switched off, and both count as hidden.
  const auto overlayShown = [] {
    return engine::Object::Find("InstructionCanvas")->GetComponent<engine::Canvas>()->enabled() && Shown("InsBG");
  };
  gm.OnButtonClick("PauseButton");
  For(1.0);
  ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::Pause);
  EXPECT_FALSE(overlayShown());
  gm.OnButtonClick("Resume");
  // No frames run in between, so closing the page must bring the hint back within the call.
  EXPECT_TRUE(overlayShown());
  gm.OnCrash();
  For(1.0);
  EXPECT_EQ(gm.OpenPopUp(), "LevelFailed");
  EXPECT_FALSE(overlayShown());
  // Unlike the pause, a crash ends the hint instead of covering it for a while.
  EXPECT_FALSE(GamePlayManager::IsInstructionAvlaiable);
}

}  // namespace
