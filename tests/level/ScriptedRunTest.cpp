#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include <engine/SceneManager.h>
#include <engine/input/InputSystem.h>
#include <engine/platform/ScriptedInputSource.h>
#include <engine/physics/Rigidbody.h>
#include <engine/platform/Runner.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Slider.h>
#include <engine/platform/WorldSetup.h>

#include "GamePlayFixture.h"
#include "core/GlobalVariables.h"
#include "level/run/GameTimerHandler.h"
#include "level/run/LevelEnabler.h"
#include "support/HeadlessGame.h"
#include "train/TrainMovementScript.h"

namespace level_testing {
namespace {

using S = e_INSTRUCTION_STATE;

// Drives "Level1" through the on-screen controls, as a player's fingers would: the
// fly-in, the first level's hints, the throttle pushed up, then the brake held to a stop.
class ScriptedRunTest : public testing_support::WorldTest {
 protected:
  static constexpr double kGiveUp = 90.0;  // seconds of game time

  void SetUp() override {
    runner_ = testing_support::StartHeadlessGame(world(), RAILRUN_CONTENT_DIR);
    engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf("DesertTheme_Oil"));
  }
  // Plays input lines; each starts with its unscaled game time, or "now".
  void Play(const std::string& lines) {
    std::string script = lines;
    for (size_t at = script.find("now"); at != std::string::npos; at = script.find("now"))
      script.replace(at, 3, std::to_string(world().unscaledTime()));
    engine::InputSystem::Current()->AddSource(std::make_unique<engine::ScriptedInputSource>(script, "run"));
  }
  void Until(double seconds) {
    while (world().unscaledTime() < seconds) world().Frame(1.0f / 60.0f);
  }
  // Runs frames until done() holds; false if it still does not after kGiveUp.
  bool RunUntil(const std::function<bool()>& done) {
    while (!done()) {
      if (world().unscaledTime() > kGiveUp) return false;
      world().Frame(1.0f / 60.0f);
    }
    return true;
  }
  static engine::Rect RectOf(const std::string& name) {
    return engine::Object::Find(name)->GetComponent<engine::RectTransform>()->ScreenRect();
  }
  static std::string At(engine::Vector2 p) {
    std::ostringstream s;
    s << p.x << ' ' << p.y;
    return s.str();
  }
  static TrainMovementScript& Train() { return *TrainMovementScript::Instance; }
  static std::vector<engine::Rigidbody*> CarBodies() {
    std::vector<engine::Rigidbody*> bodies;
    for (engine::Transform* car : Train().TrainRoot()->children())
      bodies.push_back(car->gameObject().GetComponent<engine::Rigidbody>());
    return bodies;
  }
  std::unique_ptr<engine::Runner> runner_;
};

TEST_F(ScriptedRunTest, FromTheFlyInToSpeedAndBackToAFrozenStop) {
  Until(0.05);
  const engine::Rect throttle = RectOf("Accelerometer");
  const engine::Vector2 bottom{throttle.center().x, throttle.y + 4}, top{throttle.center().x, throttle.yMax() - 4};
  const engine::Vector2 brake = RectOf("BreakButton").center();
  Play("3.8 tap CameraButton\n"
       "4.1 tap CameraButton\n");

  Until(1.0);
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::InitialDelay);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::InitialView);
  Until(3.7);
  ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
  ASSERT_TRUE(TrainMovementScript::Instance);
  EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
  EXPECT_EQ(GlobalVariables::mInsState, S::CameraButton);
  Until(4.5);
  // Two camera presses walk the first level's camera hints.
  EXPECT_EQ(GlobalVariables::mInsState, S::TimeForLevels);
  EXPECT_EQ(GamePlayManager::Instance->iCameraCurrentView, 0);

  // Four taps on the overlay's OK button take the hints on to the throttle.
  GamePlayManager& gm = *GamePlayManager::Instance;
  const int timeAllowed = gm._scrLevelData->LegTime(0);
  Play("now down 1 " + At(bottom) + "\nnow up 1 " + At(bottom) + "\n");
  Until(world().unscaledTime() + 0.2);
  EXPECT_EQ(gm.f_DiffInSpeed(), 0.0f) << "the throttle waits for its hint";
  for (S next : {S::SpeedLimit, S::Speed, S::XpPoints, S::Accelration}) {
    Play("now tap InsOkButton\n");
    Until(world().unscaledTime() + 0.2);
    EXPECT_EQ(GlobalVariables::mInsState, next);
  }

  // One swipe from the bottom of the throttle to its top.
  Play("now down 1 " + At(bottom) + "\nnow move 1 " + At(top) + "\nnow up 1 " + At(top) + "\n");
  ASSERT_TRUE(RunUntil([&] { return gm.f_DiffInSpeed() > 2.5f; }));
  EXPECT_EQ(GlobalVariables::mInsState, S::NoInstruction) << "the throttle answers the last hint of the chain";
  // Held while the hints were read: it runs from the frame the throttle answered the last one.
  EXPECT_NEAR(GameTimerHandler::Instance->mf_LevelCompleteTimer, static_cast<float>(timeAllowed), 0.05f);
  EXPECT_FALSE(gm.mb_IsBreak());
  ASSERT_TRUE(RunUntil([] { return Train().m_fTrainSpeed > 20.0f; })) << "speed " << Train().m_fTrainSpeed;
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
  EXPECT_EQ(gm._gSpeed->text, std::to_string(static_cast<int>(Train().m_fTrainSpeed)));

  // The brake, held: the throttle drops to 0 and the train comes to rest.
  Play("now down 2 " + At(brake) + "\n");
  Until(world().unscaledTime() + 0.1);
  EXPECT_TRUE(gm.mb_IsBreak());
  EXPECT_EQ(GlobalVariables::mInsState, S::NoInstruction);
  EXPECT_EQ(gm.f_DiffInSpeed(), 0.0f);
  EXPECT_EQ(gm._gAccelSlider->value(), 0.0f);
  ASSERT_TRUE(RunUntil([] { return TrainMovementScript::InfreezeState; })) << "speed " << Train().m_fTrainSpeed;
  EXPECT_EQ(Train().m_fTrainSpeed, 0.0f);
  for (engine::Rigidbody* body : CarBodies()) {
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic()) << body->gameObject().name();
  }

  // Letting go of the brake leaves the train frozen until the throttle is touched.
  Play("now up 2 " + At(brake) + "\n");
  Until(world().unscaledTime() + 1.0);
  EXPECT_FALSE(gm.mb_IsBreak());
  EXPECT_TRUE(TrainMovementScript::InfreezeState);
  Play("now down 1 " + At(bottom) + "\n");
  Until(world().unscaledTime() + 0.1);
  EXPECT_FALSE(TrainMovementScript::InfreezeState);
  for (engine::Rigidbody* body : CarBodies()) EXPECT_FALSE(body->isKinematic()) << body->gameObject().name();
  EXPECT_EQ(LevelEnabler::TrainDirection(), 1);
  EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
}

}  // namespace
}  // namespace level_testing
