/*
 * Builds levels from the JSON of SmallLevel and SidingLevel and checks the objects that come out:
 * where they stand, which components they carry and how they refer to each other. The JSON is
 * parsed into a LevelDescription, LevelBuilder::Build turns that into a tree under one root with
 * lists of the stations' parts, and the tests look objects up by name in the tree. HandOver and
 * BuildTheme pass the stations on to a GamePlayManager. A level that does not fit its track can
 * pass the parser and is then refused by Build. Distances are metres along a named route.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <engine/Application.h>
#include <engine/physics/BoxCollider.h>
#include <engine/render/MeshRenderer.h>
#include <engine/platform/ApplicationSetup.h>

#include "LevelFixture.h"
#include "core/GlobalVariables.h"
#include "level/run/GamePlayManager.h"
#include "level/world/AIDrivenTrain.h"
#include "level/world/LevelBuilder.h"
#include "level/run/LevelData.h"
#include "level/run/LevelEnabler.h"
#include "level/world/LevelProps.h"
#include "support/WorldFixture.h"
#include "track/InstructionTriggerScript.h"
#include "track/OnTriggerFunctionalities.h"
#include "track/TrackChangeHandler.h"
#include "track/TrackChangerIndicator.h"
#include "track/TrackLayout.h"
#include "track/TrackPlacement.h"
#include "track/TrainSignalController.h"
#include "track/TrainStaticCamera.h"
#include "track/TriggerPropertiesForTrain.h"
#include "track/TriggerTextureChanges.h"
#include "train/AIWayPointMovement.h"
#include "train/TrainAIEnableOnTrigger.h"
#include "train/Train_ai.h"

namespace levels_testing {
namespace {

using engine::Object;
using engine::Vector3;

// Depth first, inactive objects included.
Object* FindIn(const Object& root, std::string_view name) {
  // A child's name is compared before its own children are searched, so the first match in that
  // order wins when a name occurs twice. The root itself is not compared: asking for its name
  // gives null unless something below shares it.
  for (engine::Transform* child : root.transform().children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (Object* found = FindIn(child->gameObject(), name)) return found;
  }
  return nullptr;
}

class LevelBuilderTest : public testing_support::WorldTest {
 protected:
  // The order matters: the description is checked before it is dereferenced for Build, and the
  // built level before its root is used. A fatal failure here ends the set-up, and GoogleTest then
  // skips the test body.
  void SetUp() override {
    level_ = LevelDescription::Parse(SmallLevel().dump(), "small.json");
    ASSERT_TRUE(level_);
    built_ = LevelBuilder::Build(*level_);
    ASSERT_TRUE(built_);
    root_ = built_->root.get();
    layout_ = root_->GetComponentInChildren<TrackLayout>();
    ASSERT_NE(layout_, nullptr);
  }
  // A missing object is recorded as a failure and the root is returned instead, so the test goes
  // on without a null reference and reports its other findings too. After such a failure the
  // caller holds the wrong object, and later failures on it may simply follow from the first.
  Object& Part(std::string_view name) const {
    Object* found = FindIn(*root_, name);
    EXPECT_NE(found, nullptr) << name;
    return found ? *found : *root_;
  }
  const TriggerPropertiesForTrain& Props(std::string_view name) const {
    static const TriggerPropertiesForTrain none;
    const auto* props = Part(name).GetComponent<TriggerPropertiesForTrain>();
    EXPECT_NE(props, nullptr) << name;
    return props ? *props : none;
  }

  std::optional<LevelDescription> level_;
  std::optional<LevelBuilder::Built> built_;
  Object* root_ = nullptr;
  TrackLayout* layout_ = nullptr;
};

TEST_F(LevelBuilderTest, RootCarriesTheRecordAndTheStartMarker) {
  EXPECT_EQ(root_->name(), "Level7");
  EXPECT_TRUE(root_->activeInHierarchy());
  const auto* data = Part("LevelData").GetComponent<LevelData>();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->mi_Level, 7);
  EXPECT_EQ(data->mi_NoOfStops, 2);
  EXPECT_EQ(data->mf_TimeInSec, (std::vector<int>{60, 70}));
  EXPECT_EQ(data->_iMaximumRewards, 1000);
  EXPECT_EQ(data->mi_XPRequired2, 86);  // the record woke with its values in place
  const engine::Transform& start = Part("TrainPos").transform();
  EXPECT_EQ(start.position(), layout_->WorldPosition("main", 160.0));
  // The views the camera rig looks for by name.
  for (const char* view : {"Pos1", "Pos2", "Pos3", "BridgeView_1", "BridgeView_2", "BridgeView_3", "StationViewLeft",
                           "StationViewRight"})
    EXPECT_NE(Object::Find(view), nullptr) << view;
}

// One volume as it should be built. The middle is listed, not the start, because TrackPlacement
// records the middle: a 4 m volume that begins at 157 has it at 159, and a 60 m one from 250 has
// it at 280.
struct Expected {
  const char* name;
  eTRIGGER_STATE kind;
  const char* route;
  double middle;  // distance of the volume's middle along its route
  float length;
};

TEST_F(LevelBuilderTest, VolumesLandAtTheirDistances) {
  // The platform of station 1 runs from 300 to 400. With 15 m taken off for the engine, its stop
  // volume runs from 315 to 400, 85 m long with its middle at 357.5; station 2 gives 655 to 760 in
  // the same way. The side volumes begin 40 m before their platforms, at 260 and 600.
  const Expected kVolumes[] = {
      {"SpeedLimit1", eTRIGGER_STATE::SpeedLimiter, "main", 159.0, 4.0f},
      {"SpeedLimit2", eTRIGGER_STATE::SpeedLimiter, "S1", 202.0, 4.0f},
      {"HornZone1", eTRIGGER_STATE::Horn, "main", 280.0, 60.0f},
      {"GateClose1", eTRIGGER_STATE::HornGateClose, "main", 322.0, 4.0f},
      {"SwitchZone_S1", eTRIGGER_STATE::DirectionChangeEnable, "main", 568.0, 60.0f},
      {"PlatformSide1", eTRIGGER_STATE::RightTrainStationTrigger, "main", 262.0, 4.0f},
      {"PlatformSide2", eTRIGGER_STATE::LeftTrainStationTrigger, "S1", 602.0, 4.0f},
      // A stop counts from an engine's length into the platform to its end.
      {"StationStop1", eTRIGGER_STATE::StationStop, "main", 357.5, 85.0f},
      {"StationStop2", eTRIGGER_STATE::StationStop, "S1", 707.5, 105.0f},
      {"SignalAlert1", eTRIGGER_STATE::TrainSignalAlert, "S1", 352.0, 4.0f},
      {"SignalExit1", eTRIGGER_STATE::TrainSignalAlertExit, "S1", 504.0, 4.0f},
      {"CameraEntry1", eTRIGGER_STATE::StaticCameraEntry, "S1", 302.0, 4.0f},
      {"CameraExit1", eTRIGGER_STATE::StaticCameraExit, "S1", 382.0, 4.0f},
  };
  for (const Expected& e : kVolumes) {
    Object& v = Part(e.name);
    EXPECT_EQ(Props(e.name).mTriggerState, e.kind) << e.name;
    const auto* box = v.GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << e.name;
    EXPECT_TRUE(box->isTrigger()) << e.name;
    EXPECT_FLOAT_EQ(box->size().z, e.length) << e.name;
    const auto* mark = v.GetComponent<TrackPlacement>();
    ASSERT_NE(mark, nullptr) << e.name;
    EXPECT_EQ(mark->route, e.route) << e.name;
    EXPECT_FLOAT_EQ(mark->distance, static_cast<float>(e.middle)) << e.name;
    // On the track, a little above it, facing along it.
    const Vector3 onTrack = layout_->WorldPosition(e.route, e.middle);
    // A volume raised 2 m that had also slid along the route or sideways would be more than 2 m
    // away, so this one number checks all three directions.
    EXPECT_NEAR(glm::distance(v.transform().position(), onTrack), 2.0f, 1e-3f) << e.name;
    const Vector3 along = layout_->WorldRotation(e.route, e.middle) * Vector3(0, 0, 1);
    // Both vectors have length 1, so the product is the cosine of the angle between them: above
    // 0.999 means turned by less than about 2.6 degrees.
    EXPECT_GT(glm::dot(v.transform().forward(), along), 0.999f) << e.name;
  }
  EXPECT_EQ(Props("SpeedLimit1").SpeedLimit, 50);
  EXPECT_EQ(Props("SpeedLimit2").SpeedLimit, 30);
  EXPECT_EQ(Props("CameraEntry1").cammode, e_CAMERA_MODE::BridgeView_2);
}

TEST_F(LevelBuilderTest, SwitchZoneArmsTheSwitchItBelongsTo) {
  Object& zone = Part("SwitchZone_S1");
  const TrackLayout::Switch* sw = layout_->FindSwitch("S1");
  ASSERT_NE(sw, nullptr);
  // The level run finds the switch as the zone's parent.
  ASSERT_NE(zone.transform().parent(), nullptr);
  EXPECT_EQ(&zone.transform().parent()->gameObject(), sw->object.get());
  EXPECT_NE(sw->object->GetComponent<TrackChangeHandler>(), nullptr);
  const auto& props = Props("SwitchZone_S1");
  // The file's fake direction is not built: the push that works is the arrow shown.
  EXPECT_EQ(props.mDirection, eDIRECTION_TO_CHANGE::Left);
  EXPECT_FALSE(props.mb_IsFakeDirectionAvalaiable);
  EXPECT_EQ(props.DirectionToThrow(), eDIRECTION_TO_CHANGE::Left);
  const auto* indicator = zone.GetComponent<TrackChangerIndicator>();
  ASSERT_NE(indicator, nullptr);
  EXPECT_EQ(indicator->_PathIndicator.size(), 3u);
  EXPECT_EQ(indicator->_RedMaterial.size(), 3u);
  EXPECT_EQ(indicator->_GreenMaterial.size(), 3u);
  // Disarmed past the switch whichever way the train went.
  for (const char* exit : {"SwitchExit_S1", "SwitchExit_S1_Branch"}) {
    // The arming zone and both exits carry the same direction. Two exits are needed because main
    // and S1 part at the switch, and a train meets one of them on the way it took.
    EXPECT_EQ(Props(exit).mTriggerState, eTRIGGER_STATE::DirectionChangeDisable) << exit;
    EXPECT_EQ(Props(exit).mDirection, eDIRECTION_TO_CHANGE::Left) << exit;
  }
  EXPECT_EQ(Part("SwitchExit_S1").GetComponent<TrackPlacement>()->route, "main");
  EXPECT_EQ(Part("SwitchExit_S1_Branch").GetComponent<TrackPlacement>()->route, "S1");
}

// Past a trailing switch the zone arms it where the longest train has cleared it, disarming
// volumes close it at both ends, and the REV board stands mid-zone. The siding's platform
// takes the train facing back: its doors open on the other side, and the engine, last,
// stops anywhere beside the platform.
class SidingLevelTest : public testing_support::WorldTest {};

TEST_F(SidingLevelTest, TheTrailingSwitchIsArmedPastItAndTheSidingTakesAReversingTrain) {
  const auto level = LevelDescription::Parse(SidingLevel().dump(), "siding.json");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->RouteWay("S1"), eDIRECTION_TO_CHANGE::Right);
  EXPECT_FALSE(level->InReverse(level->stations[0]));
  EXPECT_TRUE(level->InReverse(level->stations[1]));
  const auto built = LevelBuilder::Build(*level);
  ASSERT_TRUE(built);
  const Object& root = *built->root;
  const auto* layout = root.GetComponentInChildren<TrackLayout>();
  const TrackLayout::Switch* sw = layout->FindSwitch("S1");
  ASSERT_TRUE(sw && sw->trailing);
  // The zone is worked out with the builder's own function and constants, so the expected places
  // follow them when they change. 80 is the arming length, which puts the zone's middle at its
  // start plus 40.
  const LevelBuilder::Stretch zone = LevelBuilder::ArmingZone(*sw, 80.0);
  EXPECT_DOUBLE_EQ(zone.from, sw->at + LevelBuilder::kTrailingClear);
  // Gives the route and the middle recorded on the named object. A missing object or mark gives an
  // empty route and zero, which then fails the comparison instead of crashing the test.
  const auto along = [&](const char* name) {
    const Object* obj = FindIn(root, name);
    EXPECT_NE(obj, nullptr) << name;
    const auto* mark = obj ? obj->GetComponent<TrackPlacement>() : nullptr;
    return mark ? std::pair<std::string, double>(mark->route, mark->distance) : std::pair<std::string, double>();
  };
  // TrackPlacement holds middles while the exits are placed by their near edge, so half a short
  // volume is added going forward and taken away going back.
  const double half = LevelBuilder::kShortVolume * 0.5;
  const struct {
    const char* name;
    std::string route;
    double centre;
  } volumes[] = {{"SwitchZone_S1", "main", zone.from + 40.0},
                 {"SwitchExit_S1", "main", zone.to + LevelBuilder::kSwitchExitBeyond + half},
                 {"SwitchExit_S1_Back", "main", zone.from - LevelBuilder::kSwitchExitBeyond - half},
                 {"SwitchExit_S1_Branch", "S1", sw->zoneLength + LevelBuilder::kSwitchExitBeyond + half},
                 {"ReverseBoard2", "main", LevelBuilder::ReversePoint(*sw, 80.0)}};
  // The exit on S1 is counted from the branch's own start, which is why its place uses the zone
  // length of the switch and not the switch's distance on main.
  for (const auto& v : volumes) {
    const auto [route, at] = along(v.name);
    EXPECT_EQ(route, v.route) << v.name;
    EXPECT_NEAR(at, v.centre, 1e-3) << v.name;
  }
  const Object* zoneObj = FindIn(root, "SwitchZone_S1");
  ASSERT_NE(zoneObj, nullptr);
  EXPECT_EQ(&zoneObj->transform().parent()->gameObject(), sw->object.get());
  EXPECT_EQ(zoneObj->GetComponent<TriggerPropertiesForTrain>()->DirectionToThrow(), eDIRECTION_TO_CHANGE::Right);
  for (const char* exit : {"SwitchExit_S1", "SwitchExit_S1_Back", "SwitchExit_S1_Branch"}) {
    const auto* props = FindIn(root, exit)->GetComponent<TriggerPropertiesForTrain>();
    EXPECT_EQ(props->mTriggerState, eTRIGGER_STATE::DirectionChangeDisable) << exit;
    EXPECT_EQ(props->mDirection, eDIRECTION_TO_CHANGE::Right) << exit;
  }
  // Only the siding's station has a REV board, kept with the station's things.
  EXPECT_EQ(FindIn(root, "ReverseBoard1"), nullptr);
  EXPECT_EQ(FindIn(root, "ReverseBoard2")->transform().parent(), &FindIn(root, "Station2")->transform());
  EXPECT_EQ(FindIn(root, "PlatformSide1")->GetComponent<TriggerPropertiesForTrain>()->mTriggerState,
            eTRIGGER_STATE::RightTrainStationTrigger);
  EXPECT_EQ(FindIn(root, "PlatformSide2")->GetComponent<TriggerPropertiesForTrain>()->mTriggerState,
            eTRIGGER_STATE::RightTrainStationTrigger);
  const auto* stop = FindIn(root, "StationStop2")->GetComponent<engine::BoxCollider>();
  EXPECT_NEAR(stop->size().z, 180.0f, 1e-3f);
  EXPECT_NEAR(along("StationStop2").second, 290.0, 1e-3);
}

TEST_F(LevelBuilderTest, SignalGateBoardCameraAndHintAreWired) {
  auto* signal = Part("SignalAlert1").GetComponent<TrainSignalController>();
  ASSERT_NE(signal, nullptr);
  EXPECT_FLOAT_EQ(signal->mf_TargetTime, 7.0f);
  EXPECT_EQ(signal->mCurrentSignal, e_TRAIN_SIGNAL::Yellow);  // caution from afar, red on the alert
  EXPECT_EQ(signal->mg_signalIndicator.get(), &Part("Arm"));
  // The order is fixed: red is entry 0 and green entry 1, so code that picks a light by index
  // depends on it.
  ASSERT_EQ(signal->SignalEffect.size(), 2u);
  EXPECT_EQ(signal->SignalEffect[0].get(), &Part("RedLight"));
  EXPECT_EQ(signal->SignalEffect[1].get(), &Part("GreenLight"));
  EXPECT_EQ(signal->_trainAlertExitCollider.get(), Part("SignalExit1").GetComponent<engine::BoxCollider>());

  auto* gate = Part("GateClose1").GetComponent<OnTriggerFunctionalities>();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->mTriggerState, eTRIGGER_STATE::HornGateClose);
  ASSERT_EQ(gate->_GateBooms.size(), 2u);
  EXPECT_EQ(gate->_GateBooms[0].get(), &Part("Boom0"));
  EXPECT_EQ(gate->_GateBooms[1].get(), &Part("Boom1"));
  EXPECT_NEAR(gate->_GateBooms[0]->transform().eulerAngles().x, 280.0f, 0.5f);  // raised

  auto* board = Part("SpeedBoard1").GetComponent<TriggerTextureChanges>();
  ASSERT_NE(board, nullptr);
  // The board points at the volume that carries the limit, so volume 1 must go with board 1: a
  // mixed-up pair would show one limit and apply another.
  EXPECT_EQ(board->_scr.get(), &Props("SpeedLimit1"));
  EXPECT_EQ(board->_textueres.size(), std::size(TriggerTextureChanges::kBoardLimits));
  // One frame runs before the arm's angle and the board's picture are read, so that the components
  // have had their turn to set them.
  Frames(1);
  EXPECT_FLOAT_EQ(Part("Arm").transform().localEulerAngles().x, signal->f_AngleYellow);
  // Limit 50 is the third picture.
  EXPECT_EQ(Part("SpeedBoard1").GetComponent<engine::MeshRenderer>()->sharedMaterial, LevelProps::BoardPictures()[2]);

  auto* camera = Part("CameraEntry1").GetComponent<TrainStaticCamera>();
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(camera->_staticCameraTransform);
  EXPECT_EQ(camera->_staticCameraTransform->gameObject().name(), "BridgeView_2");

  Object& hint = Part("Tutorial1");
  EXPECT_EQ(hint.GetComponent<TriggerPropertiesForTrain>(), nullptr);
  ASSERT_NE(hint.GetComponent<InstructionTriggerScript>(), nullptr);
  EXPECT_EQ(hint.GetComponent<InstructionTriggerScript>()->mTriggerState, e_INSTRUCTION_TRIGGER::HornTrigger);

  for (const char* name : {"Obstacle1", "Obstacle2"}) {
    Object& obstacle = Part(name);
    EXPECT_TRUE(obstacle.CompareTag("Obstacle")) << name;
    ASSERT_NE(obstacle.GetComponent<engine::BoxCollider>(), nullptr) << name;
    EXPECT_FALSE(obstacle.GetComponent<engine::BoxCollider>()->isTrigger()) << name;
  }
  EXPECT_EQ(Part("Obstacle2").GetComponent<TrackPlacement>()->route, "S1");
}

// The scripted vehicle waits beside the branch at its start volume and, once started, runs along
// its road to the end of it while the level is driven.
TEST_F(LevelBuilderTest, TheScriptedVehicleWaitsBesideTheLineUntilTheTrainComes) {
  auto* starter = Part("AIVehicleStart1").GetComponent<TrainAIEnableOnTrigger>();
  ASSERT_NE(starter, nullptr);
  EXPECT_EQ(Props("AIVehicleStart1").mTriggerState, eTRIGGER_STATE::AITrainStart);
  AIWayPointMovement* vehicle = starter->_TrainAIScript.get();
  ASSERT_NE(vehicle, nullptr);
  EXPECT_EQ(&vehicle->gameObject(), &Part("ScriptedVehicle1"));
  EXPECT_TRUE(vehicle->gameObject().CompareTag("Obstacle"));
  ASSERT_EQ(vehicle->_WayPoints.size(), 11u);  // every 20 m over 200 m
  EXPECT_FLOAT_EQ(vehicle->mf_Speed, 12.0f);
  // A point 16 m to the side of the branch. The offset is turned with the track at that distance,
  // so it stays square to the line in curves as well.
  const auto beside = [&](double at) {
    return layout_->WorldPosition("S1", at) + layout_->WorldRotation("S1", at) * Vector3(16.0f, 0, 0);
  };
  EXPECT_LT(glm::distance(vehicle->_WayPoints.front()->position(), beside(100.0)), 0.01f);
  EXPECT_LT(glm::distance(vehicle->_WayPoints.back()->position(), beside(300.0)), 0.01f);
  const Vector3 waiting = vehicle->transform().position();
  EXPECT_LT(glm::distance(waiting, beside(100.0)), 0.01f);

  // Gameplay is on during the wait, so standing still shows that the vehicle was not started, and
  // not that the level was stopped.
  GlobalVariables::mGameState = eGAME_STATE::GamePlay;
  Frames(120);
  EXPECT_EQ(vehicle->transform().position(), waiting) << "it set off before the train came";
  // The start volume holds the reference to the vehicle, so calling its method stands in for a
  // train crossing it and no train has to be driven here.
  starter->OnTriggerToEnableAIMovement();
  Frames(60 * 20);  // 200 m at 12 m/s, with time to spare
  EXPECT_LT(glm::distance(vehicle->transform().position(), beside(300.0)), 0.01f);
  // The state is a static shared with later tests in the same process, so it is put back.
  GlobalVariables::mGameState = eGAME_STATE::None;
}

TEST_F(LevelBuilderTest, StationsAreGroupedForTheLevelRun) {
  ASSERT_EQ(built_->stationTriggers.size(), 2u);
  ASSERT_EQ(built_->roadBlockers.size(), 1u);  // none after the last station
  ASSERT_EQ(built_->characters.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    Object& stop = Part("StationStop" + n);
    EXPECT_EQ(built_->stationTriggers[static_cast<size_t>(i)].get(), stop.GetComponent<engine::BoxCollider>());
    // Putting the group away after the stop takes the views and passengers with it.
    Object& group = Part("Station" + n);
    EXPECT_EQ(stop.transform().parent(), &group.transform());
    EXPECT_NE(group.transform().Find("StationViewLeft"), nullptr);
    EXPECT_NE(group.transform().Find("StationViewRight"), nullptr);
    EXPECT_NE(FindIn(*root_, "Platform" + n), nullptr);
  }
  // Station 1 is on the right with three passengers, station 2 on the left with two.
  EXPECT_TRUE(built_->characters[0]._characterInStationLeftSide.empty());
  EXPECT_EQ(built_->characters[0]._characterInStationRightSide.size(), 3u);
  EXPECT_EQ(built_->characters[1]._characterInStationLeftSide.size(), 2u);
  EXPECT_TRUE(built_->characters[1]._characterInStationRightSide.empty());
  for (const auto& passenger : built_->characters[0]._characterInStationRightSide)
    EXPECT_EQ(passenger->transform().parent(), &Part("Station1").transform());
  EXPECT_EQ(built_->roadBlockers[0].get(), &Part("RoadBlocker1"));
}

TEST_F(LevelBuilderTest, TheLevelRunGetsTheStations) {
  GamePlayManager& run = Object::Create("GamePlayManager").AddComponent<GamePlayManager>();
  LevelBuilder::HandOver(*built_, run);
  EXPECT_EQ(run._StationTrigger.size(), 2u);
  // The built level still has its lists after the hand-over, so the references are copied and not
  // moved out. Entry 1 checks that the order survives.
  EXPECT_EQ(run._StationTrigger[1].get(), built_->stationTriggers[1].get());
  EXPECT_EQ(run._StationRoadBlocker.size(), 1u);
  EXPECT_EQ(run._StationCharacters.size(), 2u);
}

class CurveTrainLevel : public testing_support::WorldTest {
 protected:
  // The small level with a train beside its branch, coming back towards the station.
  std::optional<LevelBuilder::Built> Build(int cars) {
    // Set before Build, so that the train the entry below names by its number, 10, can be found in
    // the game's own content.
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    nlohmann::json doc = SmallLevel();
    doc["curveTrains"] = nlohmann::json::parse(R"([{"route": "S1", "at": 400, "from": 850, "to": 200, "side": "right",
                                                    "train": 10, "torque": 2500, "speed": 12}])");
    doc["curveTrains"][0]["cars"] = cars;
    const auto level = LevelDescription::Parse(doc.dump(), "curve.json");
    EXPECT_TRUE(level);
    return level ? LevelBuilder::Build(*level) : std::nullopt;
  }
};

TEST_F(CurveTrainLevel, TheTrainStandsOnItsLineAndTheCurveVolumeSwitchesItOn) {
  const auto built = Build(2);
  ASSERT_TRUE(built);
  const TrackLayout* layout = built->root->GetComponentInChildren<TrackLayout>();
  Object* volume = FindIn(*built->root, "AICurve1");
  ASSERT_TRUE(volume && layout);
  EXPECT_EQ(volume->GetComponent<TriggerPropertiesForTrain>()->mTriggerState, eTRIGGER_STATE::AICurveTrigger);
  const TrackPath& branch = *layout->FindRoute("S1")->path;
  // The entry is at 400 and the volume 4 m long, so its middle is at 402. Projecting the position
  // back onto the branch gives the distance along it whatever the volume's height.
  EXPECT_NEAR(branch.Project(volume->transform().position()).distance, 402.0, 1e-3);
  const Train_ai* ai = volume->GetComponent<TrainAIEnableOnTrigger>()->TrainAi.get();
  ASSERT_NE(ai, nullptr);
  EXPECT_FALSE(ai->enabled());
  const TrackPath::Projection front = branch.Project(ai->transform().position());
  EXPECT_NEAR(front.distance, 850.0, 1e-2);
  // The sideways distance comes out positive on the right of the route, so 8 m agrees with the
  // side given in the entry.
  EXPECT_NEAR(front.lateral, 8.0f, 1e-3f);
  EXPECT_LT(glm::dot(ai->transform().forward(), layout->WorldRotation("S1", 850.0) * Vector3(0, 0, 1)), -0.99f)
      << "facing back along the route";
  const Object* buffer = FindIn(*built->root, "Buffer");
  ASSERT_NE(buffer, nullptr);
  // The train runs from 850 down to 200, so a buffer at 200 plus the margin is reached before the
  // end of the run.
  EXPECT_NEAR(branch.Project(buffer->transform().position()).distance, 200.0 + AIDrivenTrain::kBufferShort, 1e-2);
  EXPECT_EQ(ai->transform().childCount(), 3) << "the engine and its two wagons";
}

TEST_F(CurveTrainLevel, ATrainTooLongForItsLineIsLeftOutAndItsVolumeDoesNothing) {
  testing_support::LogCapture log;
  const auto built = Build(8);
  // An AI train that does not fit is dropped by itself, unlike a bridge or a horn zone, which
  // refuses the whole level.
  ASSERT_TRUE(built) << "the rest of the level stands";
  EXPECT_TRUE(log.Contains("AI train CurveTrain1 is left out: its train is too long"));
  EXPECT_EQ(FindIn(*built->root, "CurveTrain1"), nullptr);
  Object* volume = FindIn(*built->root, "AICurve1");
  ASSERT_NE(volume, nullptr);
  auto* starter = volume->GetComponent<TrainAIEnableOnTrigger>();
  EXPECT_EQ(starter->TrainAi.get(), nullptr);
  // Called as if a train had crossed the volume: with no AI train to start it must simply return,
  // and the count of started trains stays 0.
  starter->OnTriggerMoveAi();
  EXPECT_EQ(TrainAIEnableOnTrigger::aiStarted, 0);
}

// Based on WorldTest and not on LevelBuilderTest, whose set-up builds a good level: the last of
// these tests requires that the world holds no living object.
class MisfitLevel : public testing_support::WorldTest {};

TEST_F(MisfitLevel, ABridgeOrAVehiclesRoadPastTheRoutesEndIsAMisfit) {
  for (const char* part : {"bridges", "aiVehicles"}) {
    nlohmann::json doc = SmallLevel();
    const bool bridge = std::string(part) == "bridges";
    // The bridge is 60 m long and would end at 1030, the vehicle's road 200 m and would end at
    // 1190.
    doc[part][0]["at"] = bridge ? 970 : 990;  // the branch ends at 1004
    // The reader wants a bridge under a bridge view, so the 80 m camera stretch moves along: from
    // 900 to 980 it still has the bridge's first 10 m under it. Without this the file would be
    // refused by Parse, for another reason, and Build would not be reached.
    if (bridge) doc["cameras"][0]["at"] = 900;
    const auto level = LevelDescription::Parse(doc.dump(), "misfit.json");
    ASSERT_TRUE(level) << part;
    testing_support::LogCapture log;
    EXPECT_FALSE(LevelBuilder::Build(*level)) << part;
    EXPECT_TRUE(log.Contains("does not fit on route \"S1\"")) << part;
  }
}

// The main line must run on past a trailing switch far enough for its arming zone and the
// disarming volume beyond it.
TEST_F(MisfitLevel, ASidingSwitchWithoutRoomPastItIsAMisfit) {
  nlohmann::json doc = SidingLevel();
  doc["track"]["route"][2]["length"] = 200;  // the zone would end 230 m past the switch
  // Sets the obstacle's place to suit the shorter line, so that the arming zone is the misfit the
  // log names.
  doc["obstacles"][0]["at"] = 800;
  const auto level = LevelDescription::Parse(doc.dump(), "short.json");
  ASSERT_TRUE(level);
  testing_support::LogCapture log;
  EXPECT_FALSE(LevelBuilder::Build(*level));
  EXPECT_TRUE(log.Contains("the arming zone of switch S1"));
}

TEST_F(MisfitLevel, IsLeftOutWithNothingBehind) {
  nlohmann::json doc = SmallLevel();
  doc["hornZones"][0]["at"] = 820;  // the zone would run past the main route's end at 852
  const auto level = LevelDescription::Parse(doc.dump(), "misfit.json");
  ASSERT_TRUE(level);  // the reader judges the start and the platforms; the built track all the rest
  testing_support::LogCapture log;
  EXPECT_FALSE(LevelBuilder::Build(*level));
  EXPECT_TRUE(log.Contains("Level file 'misfit.json': a horn zone from 820"));
  EXPECT_TRUE(log.Contains("does not fit on route \"main\""));
  EXPECT_TRUE(log.Contains("Level file 'misfit.json' is left out"));
  // The objects are looked at after a frame, which gives a delayed removal time to happen. Build
  // has to take down what it made before it met the misfit; half a level would otherwise stay in
  // the scene.
  Frames(1);
  for (const auto& obj : world().objects()) EXPECT_TRUE(obj->destroyed()) << obj->name();
}

// A theme scene builds its own levels and hands the current one's stations to the level run.
class ThemeLevels : public testing_support::WorldTest {
 protected:
  // Levels 3 and 5 share the desert scene and level 4 belongs to another, so a builder that
  // ignored the scene would give three levels. The files go into the levels folder, and the
  // content path is turned to the temporary folder once they are written.
  void SetUp() override {
    const std::string folder = dir_.path().string() + "/levels";
    std::filesystem::create_directories(folder);
    for (auto [number, scene] : {std::pair{3, "DesertTheme_Oil"}, {4, "SnowTheme_Oil"}, {5, "DesertTheme_Oil"}}) {
      nlohmann::json doc = SmallLevel();
      doc["level"] = number;
      doc["scene"] = scene;
      std::ofstream(folder + "/Level" + std::to_string(number) + ".json") << doc.dump();
    }
    engine::ApplicationSetup::setContentPath(dir_.path().string());
  }
  // The content path is global to the process; later tests need the game's own content again.
  void TearDown() override { engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR); }
  testing_support::TempDir dir_;
};

TEST_F(ThemeLevels, OnlyTheThemesLevelsAreBuilt) {
  // Selects the level whose stations are handed over. It is not the first of its theme, so handing
  // over the first by mistake would show below.
  GlobalVariables::iCurrentLevel = 5;
  LevelEnabler& enabler = Object::Create("LevelSetUp").AddComponent<LevelEnabler>();
  GamePlayManager& run = Object::Create("GamePlayManager").AddComponent<GamePlayManager>();
  LevelBuilder::BuildTheme("DesertTheme_Oil", enabler, run);
  ASSERT_EQ(enabler.levels_all.size(), 2u);
  EXPECT_EQ(enabler.levels_all[0]->name(), "Level3");
  EXPECT_EQ(enabler.levels_all[1]->name(), "Level5");
  // Two stations and not four: both desert levels have two, and those of level 5 alone reach the
  // level run.
  ASSERT_EQ(run._StationTrigger.size(), 2u);
  EXPECT_TRUE(run._StationTrigger[0]->transform().IsChildOf(enabler.levels_all[1]->transform()));
  GlobalVariables::iCurrentLevel = 1;
}

}  // namespace
}  // namespace levels_testing
