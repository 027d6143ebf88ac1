// The desktop keys on a theme scene's real head-up display: each works its control through a
// touch on it, so the control's own rules (and the tutorial's locks) apply. The cab's own
// hands, which need no screen, must come to the same.
#include <engine/Application.h>
#include <engine/SceneManager.h>
#include <engine/input/Key.h>
#include <engine/ui/Slider.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/WorldSetup.h>
#include <gtest/gtest.h>

#include <functional>

#include "core/GlobalVariables.h"
#include "level/input/CabHands.h"
#include "level/input/ControlFinger.h"
#include "level/run/GamePlayManager.h"
#include "level/input/HornCheckScript.h"
#include "level/run/LevelEnabler.h"
#include "level/world/ThemeScene.h"
#include "support/UiWorldTest.h"
#include "train/TrainMovementScript.h"

namespace {
using engine::Key;

class KeyboardControlsTest : public testing_support::UiWorldTest {
 protected:
  // Level 3 has no tutorial chain; level 1 opens on the camera hint.
  void Play(int level) {
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    ThemeScene::RegisterAll();
    GlobalVariables::iCurrentLevel = level;
    ASSERT_TRUE(engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf("DesertTheme_Oil")));
    Frames(2);
    GamePlayManager::Instance->StartGamePlayAfterInitialCameraPos();
    Frames(1);
  }
  void Hold(Key key, int frames) {
    input().KeyDown(key);
    Frames(frames);
  }
  void Release(Key key) {
    input().KeyUp(key);
    Frames(3);
  }
  void Press(Key key) {
    input().KeyDown(key);
    input().KeyUp(key);
    Frames(3);
  }
  GamePlayManager& run() { return *GamePlayManager::Instance; }
  float throttle() { return run()._gAccelSlider->value(); }
};

TEST_F(KeyboardControlsTest, HeldKeysHoldTheBrakeTheHornAndTheSwitchLever) {
  Play(3);
  Hold(Key::Space, 3);
  EXPECT_TRUE(run().mb_IsBreak());
  Release(Key::Space);
  EXPECT_FALSE(run().mb_IsBreak());

  auto* horn =
      engine::Object::Find("GamePlayUICanvas")->transform().Find("Horn")->gameObject().GetComponent<HornCheckScript>();
  Hold(Key::H, 3);
  EXPECT_TRUE(horn->isHornClick);
  Release(Key::H);
  EXPECT_FALSE(horn->isHornClick);

  // Right and Left push the lever to opposite ends, 1 and -1, and letting go must return it to
  // exactly 0.
  for (const auto& [key, value] : {std::pair{Key::Right, 1.0f}, std::pair{Key::Left, -1.0f}}) {
    Hold(key, 3);
    EXPECT_NEAR(run()._gDirectionChangeSlider->value(), value, 0.01f);
    Release(key);
    EXPECT_EQ(run()._gDirectionChangeSlider->value(), 0.0f) << "the lever springs back when let go";
  }
}

TEST_F(KeyboardControlsTest, TheThrottleMovesWhileItsKeyIsHeldAndStaysWhereItIsLeft) {
  Play(3);
  ASSERT_EQ(throttle(), 0.0f);
  Hold(Key::W, 60);  // a second at 0.8 of the lever's range a second
  Release(Key::W);
  const float up = throttle();
  // One second at 0.8 of a range of 3 gives 2.4. A frame moves the lever by 0.04, so the tolerance
  // allows for about six frames of delay at the start and end of the touch.
  EXPECT_NEAR(up, 0.8f * 3.0f, 0.25f);
  Frames(30);
  EXPECT_EQ(throttle(), up);
  EXPECT_EQ(run().f_DiffInSpeed(), up) << "the demand follows the lever";
  Hold(Key::Down, 30);
  Release(Key::Down);
  // Half a second lowers the lever by 0.4 of its range, from about 2.4 to about 1.2.
  EXPECT_NEAR(throttle(), up - 0.4f * 3.0f, 0.25f);
  // Two seconds would take off 4.8, far more than is left, so the lever must stop at exactly 0. S
  // lowers it just as Down does.
  Hold(Key::S, 120);
  Release(Key::S);
  EXPECT_EQ(throttle(), 0.0f);
}

TEST_F(KeyboardControlsTest, KeysTapTheirButtons) {
  Play(3);
  Press(Key::C);
  EXPECT_EQ(run().iCameraCurrentView, 1);
  Press(Key::L);
  EXPECT_TRUE(run().isLightsOn);
  Press(Key::R);
  EXPECT_EQ(LevelEnabler::TrainDirection(), -1);
  Press(Key::P);
  // The pause page takes time to open, and the second P can resume only once the state has reached
  // Pause.
  Frames(60);
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::Pause);
  Press(Key::P);
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay) << "P again resumes";
}

TEST_F(KeyboardControlsTest, TheTutorialLocksKeysAsItLocksTheControls) {
  Play(1);
  ASSERT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::CameraButton);
  Hold(Key::Space, 3);
  EXPECT_FALSE(run().mb_IsBreak()) << "the camera hint lets only the camera button work";
  Release(Key::Space);
  Press(Key::L);
  EXPECT_FALSE(run().isLightsOn);
  Press(Key::C);
  EXPECT_EQ(GlobalVariables::mInsSubState, e_INSTRUCTION_STATE::CameraDriverMode);
}

TEST_F(KeyboardControlsTest, TheTutorialLocksTheCabsHandsAsItLocksAFinger) {
  Play(1);
  ASSERT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::CameraButton);
  CabHands hands;
  hands.HoldBrake(true);
  hands.TakeLever(1.0f);
  Frames(3);
  EXPECT_FALSE(run().mb_IsBreak()) << "the camera hint lets only the camera button work";
  EXPECT_EQ(run().f_DiffInSpeed(), 0.0f) << "the lever moves, but the throttle waits for its hint";
  EXPECT_EQ(throttle(), 3.0f);
}

// What the train's controls and the levers read after a control has been worked.
struct Worked {
  TrainControls controls;
  float lever = 0.0f, switchLever = 0.0f;
  int xp = 0;
  bool operator==(const Worked& o) const {
    const TrainControls& a = controls;
    const TrainControls& b = o.controls;
    return a.throttle == b.throttle && a.brake == b.brake && a.direction == b.direction &&
           a.reverseDone == b.reverseDone && a.horn == b.horn && lever == o.lever && switchLever == o.switchLever &&
           xp == o.xp;
  }
};

void PrintTo(const Worked& w, std::ostream* out) {
  *out << "throttle " << w.controls.throttle << ", brake " << w.controls.brake << ", horn " << w.controls.horn
       << ", lever " << w.lever << ", switch lever " << w.switchLever << ", xp " << w.xp;
}

// A key, a finger on the head-up display and the cab's own hands work each control alike:
// they all end in the cab, under its rules.
TEST_F(KeyboardControlsTest, AKeyAFingerAndTheCabWorkEachControlAlike) {
  struct Case {
    const char* control;
    Key key;
    float along;  // where the finger goes down on the control
    std::function<void(CabHands&)> byCab;
    int frames;   // held this long (a key's finger lands a frame after the key)
  };
  constexpr int kFinger = 7;
  const Case cases[] = {
      {"BreakButton", Key::Space, 0.5f, [](CabHands& h) { h.HoldBrake(true); }, 3},
      {"Horn", Key::H, 0.5f, [](CabHands& h) { h.HoldHorn(true); }, 3},
      // Held long enough, the key takes the lever to its top.
      {"Accelerometer", Key::Up, 1.0f, [](CabHands& h) { h.TakeLever(1.0f); }, 120},
      {"DirectionChangeSlider", Key::Left, 0.0f, [](CabHands& h) { h.PushSwitchLever(eDIRECTION_TO_CHANGE::Left); },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    auto worked = [&](const std::function<void()>& work) {
      Play(3);
      run().mb_HornEnabled = true;  // in a horn zone
      run()._gAccelSlider->setValue(1.5f);
      Frames(1);
      work();
      Frames(c.frames);
      const Worked out{TrainMovementScript::Instance->controls, run()._gAccelSlider->value(),
                       run()._gDirectionChangeSlider->value(), run().mi_XPPoint};
      input().KeyUp(c.key);
      input().TouchUp(kFinger, engine::Vector2(0.0f));
      Frames(2);
      return out;
    };
    const Worked byKey = worked([&] { input().KeyDown(c.key); });
    const Worked byFinger = worked([&] { input().TouchDown(kFinger, *ControlFinger::At(c.control, c.along)); });
    CabHands hands;
    const Worked byCab = worked([&] { c.byCab(hands); });
    EXPECT_EQ(byFinger, byKey);
    EXPECT_EQ(byCab, byKey);
    EXPECT_NE(byKey, Worked{}) << "the control did something";
  }
}

// The driving buttons answer a press by shrinking and spring back on release, keys or touch.
TEST_F(KeyboardControlsTest, DrivingButtonsGiveWayUnderAPressAndSpringBack) {
  Play(3);
  const engine::Transform& brake = *engine::Object::Find("GamePlayUICanvas")->transform().Find("BreakButton");
  const engine::Vector3 rest = brake.localScale();
  Hold(Key::Space, 3);
  EXPECT_NEAR(brake.localScale().x, rest.x - 0.2f, 1e-4f);
  Release(Key::Space);
  Frames(20);
  EXPECT_NEAR(brake.localScale().x, rest.x, 1e-4f) << "back to its own size, not a larger one";
  EXPECT_FALSE(run().mb_IsBreak());
}

}  // namespace
