/*
 * Checks the two scripts that sit beside the drive on the wheels. One sets a physics wheel's spin
 * limit and picks its drag from the game state, and the other copies a physics wheel's rotation to
 * the wheel that is drawn. Each test changes the state or the rotation, steps once or twice and
 * reads the result.
 */
#include <gtest/gtest.h>

#include "train/DriveFixture.h"
#include "train/TrainWheels.h"
#include "train/TrainWheelsScript.h"

namespace train_test {
namespace {

class WheelsScriptTest : public DriveTest {
 protected:
  // The script joins a train that is already set up, so one step is taken to let its first frame
  // run before a test looks.
  WheelsScriptTest() {
    script = &wheel(0).gameObject().AddComponent<TrainWheelsScript>();
    Steps(1);
  }
  TrainWheelsScript* script = nullptr;
};

TEST_F(WheelsScriptTest, FirstFrameCapsTheSpinAtFifty) { EXPECT_FLOAT_EQ(wheel(0).maxAngularVelocity(), 50.0f); }

// The brake is torque (the drive's), not drag: only the held states drag.
TEST_F(WheelsScriptTest, DragFollowsTheStateNotTheBrake) {
  struct Case {
    eGAME_STATE state;
    bool brake;
    float drag;
  };
  // The brake is on in one held state and in one of the two GamePlay rows, so a drag that followed
  // the brake would fail.
  for (const Case c : {Case{eGAME_STATE::InitialDelay, false, 50}, Case{eGAME_STATE::Station, true, 50},
                       Case{eGAME_STATE::LevelComplete, false, 50}, Case{eGAME_STATE::LevelFailed, false, 50},
                       Case{eGAME_STATE::GamePlay, false, 0}, Case{eGAME_STATE::GamePlay, true, 0},
                       Case{eGAME_STATE::Pause, false, 0}}) {
    run.state = c.state;
    drive->controls.brake = c.brake;
    Steps(1);
    EXPECT_FLOAT_EQ(wheel(0).drag(), c.drag) << static_cast<int>(c.state);
  }
}

TEST_F(WheelsScriptTest, OnATrainNobodyRunsTheDragIsLight) {
  drive->SetDriver(nullptr);
  Steps(2);
  // 0.1 differs from both 0 and 50, so neither driven case can pass for this one.
  EXPECT_FLOAT_EQ(wheel(0).drag(), 0.1f);
}

TEST_F(DriveTest, VisualWheelTakesOnlyThePhysicsWheelsSpin) {
  auto& spin = car->AddComponent<TrainWheels>();
  engine::Object& shown = engine::Object::Create("Shown", &car->transform());
  // The 30 about z belongs to the visual wheel and has to survive the copying of x.
  shown.transform().setLocalEulerAngles({0, 0, 30});
  spin._WheelColliders.emplace_back(&wheel(0).transform());
  spin._Wheels.emplace_back(&shown.transform());
  spin._WheelColliders.emplace_back(&wheel(1).transform());  // no visual: left alone
  wheel(0).transform().setLocalEulerAngles({25, 0, 0});
  Steps(1);
  const engine::Vector3 e = shown.transform().localEulerAngles();
  EXPECT_NEAR(e.x, wheel(0).transform().localEulerAngles().x, 1e-3f);
  EXPECT_NEAR(e.z, 30.0f, 1e-3f);
}

}  // namespace
}  // namespace train_test
