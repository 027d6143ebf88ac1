/*
 * Checks the scenery that moves by itself: scripted vehicles and path movers set off by a trigger,
 * and station passengers who walk to the train's doors. Vehicles are built at the origin with
 * waypoints along z, so a distance travelled can be read straight from the z position. The
 * boarding tests prepare doors and passengers first, then call OnStationStop and let simulated
 * seconds pass. Game state decides whether a scripted vehicle may move, so tests switch it between
 * steps.
 */
#include <engine/motion/WaypointPathMover.h>
#include <engine/tween/Tween.h>
#include <engine/tween/TweenSystem.h>
#include <gtest/gtest.h>

#include "GamePlayFixture.h"
#include "core/GlobalVariables.h"
#include "level/world/PassengerFigure.h"
#include "train/AIWayPointMovement.h"
#include "train/CharacterAnimSelector.h"
#include "train/TrainAIEnableOnTrigger.h"
#include "train/TrainMovementScript.h"

namespace level_testing {
namespace {

using engine::Vector3;

class CrowdAndTrafficTest : public GamePlayTest {
 protected:
  // Adding a half rounds to the nearest frame; a plain cast would lose one whenever the product
  // fell just below a whole number. 1.1 s gives 66 frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  static engine::WaypointPathMover& Car(float delay) {
    auto& mover = engine::Object::Create("Car").AddComponent<engine::WaypointPathMover>();
    mover.waypoints = {{0, 0, 0}, {0, 0, 100}};
    mover.startDelay = delay;
    return mover;
  }
  static AIWayPointMovement& Scripted(std::vector<Vector3> points, float radius = 1.0f) {
    engine::Object& vehicle = engine::Object::Create("Scripted");
    auto& ai = vehicle.AddComponent<AIWayPointMovement>();
    for (const Vector3& p : points) {
      engine::Object& w = engine::Object::Create("Waypoint");
      w.transform().setPosition(p);
      ai._WayPoints.emplace_back(&w.transform());
    }
    ai._fWayPointRadius = radius;
    ai.mf_Speed = 10.0f;
    return ai;
  }
};

TEST_F(CrowdAndTrafficTest, AScriptedVehicleTakesPrecedenceAndMovesOnlyWhileDriving) {
  StartLevel({.level = 2});
  AIWayPointMovement& ai = Scripted({{0, 0, 20}, {0, 0, 40}});
  auto& starter = engine::Object::Create("Start").AddComponent<TrainAIEnableOnTrigger>();
  starter._TrainAIScript = &ai;
  engine::WaypointPathMover& car = Car(0.0f);
  starter._CarsAIScript = {&car};
  // With both a scripted vehicle and a car list set, the trigger starts the vehicle alone, so the
  // counter goes up by one although the car has no delay.
  starter.OnTriggerToEnableAIMovement();
  EXPECT_TRUE(ai.mb_IsStart);
  EXPECT_FALSE(car.moving()) << "the list is not started with a scripted vehicle";
  EXPECT_EQ(TrainAIEnableOnTrigger::aiStarted, 1);

  Seconds(1.0f);  // still in the fly-in
  EXPECT_EQ(ai.transform().position().z, 0.0f);
  Drive();
  // One second at speed 10 covers 10 units. The station stop adds nothing, which leaves 30 units,
  // or 3 s, to the last waypoint; the 5 s below are more than enough.
  Seconds(1.0f);
  EXPECT_NEAR(ai.transform().position().z, 10.0f, 0.2f);
  GlobalVariables::mGameState = eGAME_STATE::Station;
  Seconds(1.0f);
  EXPECT_NEAR(ai.transform().position().z, 10.0f, 0.2f) << "it waits while the train stands at a station";
  GlobalVariables::mGameState = eGAME_STATE::GamePlay;
  Seconds(5.0f);
  EXPECT_EQ(ai.transform().position(), Vector3(0, 0, 40)) << "at rest on the last waypoint";
  // The index stays on the last waypoint instead of wrapping to 0 or running past the end.
  EXPECT_EQ(ai.waypointID, 1);
}

TEST_F(CrowdAndTrafficTest, ARadiusWiderThanTheSpacingSkipsAheadAWaypointAFrame) {
  StartLevel({.level = 2});
  Drive();
  // The first three waypoints lie within 5 units of the start. After the starting frame the index
  // advances by one a frame, 0 to 1 to 2 to 3, and stops there because the point at 50 is out of
  // reach.
  AIWayPointMovement& ai = Scripted({{0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 50}}, 5.0f);
  ai.mb_IsStart = true;
  Frames(1);  // first frame: it starts
  Frames(3);
  EXPECT_EQ(ai.waypointID, 3);
}

TEST_F(CrowdAndTrafficTest, MoversStartAtOnceOrAfterTheirDelay) {
  StartLevel({.level = 2});
  // A delay of 0.9 is short enough to start in the trigger call itself, while 1.0 is waited out.
  // The counter follows actual starts, not list entries: 1 now, 2 once the second car moves.
  engine::WaypointPathMover& soon = Car(0.9f);
  engine::WaypointPathMover& later = Car(1.0f);
  auto& starter = engine::Object::Create("Start").AddComponent<TrainAIEnableOnTrigger>();
  starter._CarsAIScript = {&soon, &later};
  starter.OnTriggerToEnableAIMovement();
  EXPECT_TRUE(soon.moving());
  EXPECT_FALSE(later.moving());
  EXPECT_EQ(TrainAIEnableOnTrigger::aiStarted, 1);
  Seconds(1.1f);
  EXPECT_TRUE(later.moving());
  EXPECT_EQ(TrainAIEnableOnTrigger::aiStarted, 2);
}

// The waiting passengers of the station reached walk to the nearest door of their side.
class BoardingTest : public CrowdAndTrafficTest {
 protected:
  void SetUpStation(bool withDoors) {
    // The passengers' walks are tweens, so the world needs this system to advance them.
    world().AddSystem(std::make_unique<engine::TweenSystem>());
    StartLevel({.level = 2, .stops = 2, .legs = {60, 60}});
    Drive();
    TrainMovementScript& drive = *TrainMovementScript::Instance;
    if (withDoors)
      for (float z : {0.0f, 20.0f}) {
        engine::Object& door = engine::Object::Create("Door");
        door.transform().setPosition({-2, 1, z});
        drive._LeftSideDoorPoints.emplace_back(&door);
      }
    StationCharacters station;
    // The first two stand 4 units to the side of the doors and 3 along from the nearer one, so
    // each has 5 units to walk: z 3 goes to the door at 0, z 17 to the one at 20. The third is far
    // beyond any door.
    for (const Vector3& at : {Vector3(-6, 1, 3), Vector3(-6, 1, 17), Vector3(-2000, 1, 0)}) {
      engine::Object& p = PassengerFigure::Build(world().objects().front()->transform(), 1);
      p.transform().SetParent(nullptr);
      p.transform().setPosition(at);
      station._characterInStationLeftSide.emplace_back(&p);
    }
    // The braces copy the record, so the local one still holds the figures when passengers_ is
    // filled from it below.
    gm()._StationCharacters = {station};
    gm().mb_IsStationLeftSide = true;
    passengers_ = station._characterInStationLeftSide;
  }
  std::vector<engine::Ref<engine::Object>> passengers_;
};

TEST_F(BoardingTest, PassengersWalkToTheNearestDoorAndAreGoneTwelveSecondsLater) {
  SetUpStation(true);
  gm().OnStationStop();
  Frames(1);
  auto* selector = passengers_[0]->GetComponent<CharacterAnimSelector>();
  EXPECT_TRUE(selector->walk && selector->NormalWalk && !selector->idle && !selector->yelling);
  EXPECT_EQ(engine::Tween::Count(*passengers_[2]), 0) << "too far from every door";
  Seconds(6.5f);
  EXPECT_NEAR(glm::distance(passengers_[0]->transform().position(), Vector3(-2, 1, 0)), 0.0f, 0.01f);
  EXPECT_NEAR(glm::distance(passengers_[1]->transform().position(), Vector3(-2, 1, 20)), 0.0f, 0.01f);
  EXPECT_TRUE(passengers_[2]->activeSelf());
  // This brings the total to about 12.5 s, past the twelve after which the passengers are hidden,
  // including the one who never walked.
  Seconds(6.0f);
  for (const auto& p : passengers_) EXPECT_FALSE(p->activeSelf());
}

TEST_F(BoardingTest, WithoutDoorsOnThatSideNothingHappens) {
  SetUpStation(false);
  gm().OnStationStop();
  // 13 s is beyond the usual hiding time, so this shows that without doors the hiding is skipped
  // along with the walk.
  Seconds(13.0f);
  for (const auto& p : passengers_) {
    EXPECT_TRUE(p->activeSelf());
    EXPECT_EQ(engine::Tween::Count(*p), 0);
  }
}

TEST_F(BoardingTest, TheLastStationsPassengersGoWhenTheLevelCompletes) {
  SetUpStation(true);
  // One stop left makes this the last station. The passengers then go with the level's completion,
  // within 1.2 s instead of twelve.
  gm()._scrLevelData->mi_NoOfStops = 1;
  gm().OnStationStop();
  Seconds(1.2f);
  ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelComplete);
  for (const auto& p : passengers_) EXPECT_FALSE(p->activeSelf());
}

}  // namespace
}  // namespace level_testing
