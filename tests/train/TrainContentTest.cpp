/*
 * Loads the train descriptions from the content folder and checks both their values and the object
 * trees built from them. The value tests compare the list with a literal table, then each train
 * with the one before it, and its top speed with what its wheels can reach. One test feeds bad
 * text to the parser and compares the whole log. The last test builds each description under an
 * inactive holder and runs one contract check on the result and on an instantiated copy, so
 * references inside the tree must survive copying.
 */
#include <gtest/gtest.h>

#include <engine/physics/HingeJoint.h>
#include <engine/physics/Rigidbody.h>

#include "core/GlobalVariables.h"
#include "support/WorldFixture.h"
#include "track/RailProfile.h"
#include "train/TrainBuilder.h"
#include "train/TrainDescription.h"
#include "train/TrainMovementScript.h"
#include "train/TrainWheels.h"
#include "train/TrainWheelsScript.h"

namespace train_test {
namespace {

// Reads the folder again on each call. The order of the result matters: the tests rely on index i
// holding train number i + 1.
std::vector<TrainDescription> AllTrains() {
  return TrainDescription::LoadAll(std::string(RAILRUN_CONTENT_DIR) + "/trains");
}

TEST(TrainContentTest, TenTrainsWithTheirShowroomValues) {
  struct Row {
    const char *name, *type, *gauge, *output;
  };
  // Rows are in order of train number, so row 0 is number 1. Text is compared exactly, which makes
  // the different case of "SOLAR" and "solar" part of what is checked.
  const Row rows[] = {{"lancemanScot", "coal", "1800MM", "750"},
                      {"trainsRiviera", "steam", "1970MM", "820"},
                      {"middingtonRail", "coal", "1625MM", "910"},
                      {"tinnymanFlight", "steam", "1762MM", "980"},
                      {"ornishScot", "electric", "1824MM", "1050"},
                      {"cathredalFlyer", "SOLAR", "1400MM", "1110"},
                      {"doresetBelle", "electric", "1600MM", "1200"},
                      {"jetsetterDream", "solar", "1700MM", "1510"},
                      {"highlandTrack", "electric", "1865MM", "1715"},
                      {"lancastrianTrotdoresetBelle", "steam", "1926MM", "1900"}};
  const auto trains = AllTrains();
  // Must be an ASSERT: the loop below indexes up to 9 and would read past the end of a shorter
  // list.
  ASSERT_EQ(trains.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const TrainDescription& t = trains[static_cast<size_t>(i)];
    EXPECT_EQ(t.number, i + 1);
    EXPECT_EQ(t.nameKey, rows[i].name);
    EXPECT_EQ(t.powerType, rows[i].type);
    EXPECT_EQ(t.gauge, rows[i].gauge);
    EXPECT_EQ(t.output, rows[i].output);
  }
}

TEST(TrainContentTest, DearerTrainsAreFasterStrongerAndLonger) {
  const auto trains = AllTrains();
  ASSERT_EQ(trains.size(), 10u);
  // Starts at 1 so that each train is compared with its predecessor. Price, drive constant and
  // wagon count may tie between neighbours; only the top speed has to rise strictly.
  for (size_t i = 1; i < trains.size(); ++i) {
    const TrainDescription &a = trains[i - 1], &b = trains[i];
    EXPECT_LE(GlobalVariables::TrainPrice(a.number), GlobalVariables::TrainPrice(b.number));
    EXPECT_LT(a.maxSpeedOfTrain, b.maxSpeedOfTrain) << b.number;
    EXPECT_LE(a.constantForMoveVelocity, b.constantForMoveVelocity) << b.number;
    EXPECT_LE(a.wagons, b.wagons) << b.number;
  }
  for (const TrainDescription& t : trains) {
    // A wheel spun at its cap must outrun the train's top speed by a margin.
    const float r = RailProfile::RollingRadius(t.locomotive.wheelRadius) * TrainWheelsScript::kMaxSpin;
    // Applies the drive's speed scale, squared length truncated and divided by five, to the rim
    // speed at full spin. A train with a top speed of 100 needs at least 115, so r * r must reach
    // 575 and r about 24 units/s.
    EXPECT_GE(std::floor(r * r) / 5.0f, t.maxSpeedOfTrain * 1.15f) << t.number;
    EXPECT_LE(t.maxSpeedOfTrain, 180.0f);
  }
}

// The input mixes faults of different kinds, and parsing has to go on after the first one. The
// valid "number" draws no complaint.
TEST(TrainContentTest, BadValuesRefuseTheFileWithEveryMistakeReported) {
  testing_support::LogCapture log;
  EXPECT_FALSE(TrainDescription::Parse(
      R"({"number": 4, "drive": {"maxSpeedOfTrain": -3}, "locomotive": {"mass": "heavy", "axles": [1]},
          "wagon": {"axles": []}, "sped": 3, "look": {"shape": "diesel"},
          "lights": [{"name": "Lamp", "color": [1, 2]}]})",
      "bad.json"));
  // Order and wording are both pinned: the unknown key comes first although it stands in the
  // middle of the text, and the closing line counts the seven complaints above it.
  const std::vector<std::string> expected = {
      "bad.json: unknown key \"sped\"",
      "bad.json: /drive/maxSpeedOfTrain: expected a number from 1 to 1000",
      "bad.json: /locomotive/mass: expected a number",
      "bad.json: /locomotive/axles: expected at least 2 axles",
      "bad.json: /wagon/axles: expected at least 1 axle",
      "bad.json: /lights/0/color: expected a list of 3 or 4 numbers",
      "bad.json: /look/shape: expected one of \"electric\", \"solar\", \"steam\"",
      "bad.json: refused (7 errors)"};
  // Compared before the two calls below, so nothing they log can get into the list.
  EXPECT_EQ(log.lines(), expected);
  EXPECT_FALSE(TrainDescription::Parse("nonsense", "x.json"));
  EXPECT_TRUE(TrainDescription::LoadAll("/nonexistent/folder").empty());
}

class TrainBuildTest : public testing_support::WorldTest {};

// The scene contract the drive relies on, on a train and on a copy of it as a template.
void ExpectContract(engine::Object& root, const TrainDescription& d) {
  auto* drive = root.GetComponent<TrainMovementScript>();
  ASSERT_TRUE(drive);
  ASSERT_FALSE(drive->_WheelRigidBodys.empty());
  engine::Transform& wheel0 = drive->_WheelRigidBodys[0]->transform();
  EXPECT_TRUE(wheel0.IsChildOf(root.transform()));
  EXPECT_EQ(drive->TrainRoot(), &root.transform());
  // Only direct children count, one locomotive plus the wagons: three wagons make four children.
  ASSERT_EQ(root.transform().childCount(), 1 + d.wagons);
  for (engine::Transform* car : root.transform().children()) {
    auto* body = car->gameObject().GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(body) << car->gameObject().name();
    EXPECT_TRUE(car->gameObject().GetComponent<TrainWheels>());
    for (auto* w : car->gameObject().GetComponentsInChildren<TrainWheelsScript>()) {
      auto* hinge = w->GetComponent<engine::HingeJoint>();
      ASSERT_TRUE(hinge);
      // Each hinge has to join the wheel to the body of its own car. On a copy this fails if the
      // joint still points at the template's car.
      EXPECT_EQ(hinge->connectedBody.get(), body);
    }
  }
  auto* handler = drive->_scrEngineColliderScript.get();
  ASSERT_TRUE(handler);
  EXPECT_TRUE(handler->IsEngine);
  EXPECT_EQ(&handler->gameObject(), &drive->_EngineRigidBody->gameObject());
  EXPECT_TRUE(handler->gameObject().transform().IsChildOf(root.transform()));
  // Three wagons with two doors each and a locomotive with one give 3 * 2 + 1 = 7. The door list
  // and both point lists must share this length.
  const size_t doors = static_cast<size_t>(d.wagons) * d.wagon.doors.size() + d.locomotive.doors.size();
  EXPECT_EQ(drive->_CompartmentDoors.size(), doors);
  EXPECT_EQ(drive->_LeftSideDoorPoints.size(), doors);
  EXPECT_EQ(drive->_RightSideDoorPoints.size(), doors);
  for (const Doors& door : drive->_CompartmentDoors)
    ASSERT_TRUE(door._DoorLF && door._DoorLB && door._DoorRF && door._DoorRB && door._DoorLF->transform().IsChildOf(root.transform()));
  EXPECT_EQ(drive->_TrainLights.size(), d.lights.size());
  EXPECT_EQ(drive->_rigidBodiesToRemoveConsrtrain.size(), static_cast<size_t>(1 + d.wagons));
  EXPECT_EQ(drive->_iConstantForMoveVelocity, d.constantForMoveVelocity);
  EXPECT_EQ(drive->_fMaxSpeedOfTrain, d.maxSpeedOfTrain);
}

TEST_F(TrainBuildTest, EveryTrainMeetsTheSceneContractAndSoDoesACopy) {
  engine::Object& holder = engine::Object::Create("Templates");
  holder.SetActive(false);  // templates do not run
  for (const TrainDescription& d : AllTrains()) {
    SCOPED_TRACE(d.number);
    engine::Object& train = TrainBuilder::Build(d, &holder.transform());
    ExpectContract(train, d);
    engine::Object& copy = engine::Object::Instantiate(train);
    ExpectContract(copy, d);
    // Guards against a copy that kept the template's references, whose drive would then turn the
    // template's wheels instead of its own.
    EXPECT_NE(copy.GetComponent<TrainMovementScript>()->_WheelRigidBodys[0].get(),
              train.GetComponent<TrainMovementScript>()->_WheelRigidBodys[0].get());
  }
}

}  // namespace
}  // namespace train_test
