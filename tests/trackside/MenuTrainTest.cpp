/*
 * Calls the menu's stop volume directly with different colliders and checks whether the train's
 * top speed drops from 40 to 0. The collider must be named Engine and must have a
 * MenuTrainMovement somewhere above it.
 */
#include <gtest/gtest.h>

#include "TracksideTest.h"
#include "train/MenuTrainMovement.h"
#include "train/stopmenutrain.h"

namespace trackside_tests {
namespace {

class MenuTrainTest : public TracksideTest {
 protected:
  MenuTrainTest() {
    train.AddComponent<MenuTrainMovement>().currentMaxSpeed = 40.0f;
    stop.gameObject().AddComponent<stopmenutrain>();
  }
  float MaxSpeed() const { return train.GetComponent<MenuTrainMovement>()->currentMaxSpeed; }

  engine::Object& train = engine::Object::Create("MenuTrain");
  engine::BoxCollider& stop = TriggerBox("TrainStop");
};

TEST_F(MenuTrainTest, StopVolumeHaltsTheTrainWhenItsEngineArrives) {
  // The wagon is under the train too, so only its name keeps it from stopping the train.
  engine::BoxCollider& wagon = TriggerBox("Wagon", &train.transform());
  stop.gameObject().GetComponent<stopmenutrain>()->OnTriggerEnter(wagon);
  EXPECT_EQ(MaxSpeed(), 40.0f) << "only the engine stops it";
  // The cab puts a level between engine and train, so looking at the direct parent alone would not
  // find the movement script.
  engine::Object& cab = engine::Object::Create("Cab", &train.transform());
  engine::BoxCollider& engineBox = TriggerBox("Engine", &cab.transform());
  stop.gameObject().GetComponent<stopmenutrain>()->OnTriggerEnter(engineBox);
  EXPECT_EQ(MaxSpeed(), 0.0f) << "found on a parent of the engine";
}

TEST_F(MenuTrainTest, EngineOfAnotherKindOfTrainIsLeftAlone) {
  // Correctly named but without a parent, so there is no train to stop and the call must simply do
  // nothing.
  engine::BoxCollider& loose = TriggerBox("Engine");
  stop.gameObject().GetComponent<stopmenutrain>()->OnTriggerEnter(loose);
  EXPECT_EQ(MaxSpeed(), 40.0f);
}

}  // namespace
}  // namespace trackside_tests
