/*
 * Samples the ground along lines beside the track, cuts them into runs where `clear` holds, and
 * sets cars and pedestrians on those runs. All draws come from the one `random`, so adding or
 * removing a draw changes what is placed after it.
 */
#include "level/world/StreetLife.h"

#include <algorithm>
#include <string>
#include <vector>

#include <engine/motion/WaypointPathMover.h>

#include "level/world/AIVehicles.h"
#include "level/world/PassengerFigure.h"
#include "level/world/SeededRandom.h"
#include "level/world/Terrain.h"
#include "track/TrackPath.h"
#include "train/CharacterAnimSelector.h"

namespace {

using engine::Vector3;

constexpr double kStep = 10.0;
constexpr size_t kShortestRun = 5;  // points: 40 m of free street

// The free runs of a line `lateral` metres beside the path.
std::vector<std::vector<Vector3>> Runs(const TrackPath& path, const Terrain& terrain, double from, double to,
                                       float lateral, const std::function<bool(const Vector3&)>& clear) {
  // One empty run to start with keeps back() valid, and blocked points in a row open only one new
  // run. With points at 0 to 90 and only 50 blocked, the run 0 to 40 has five points and stays,
  // while 60 to 90 has four and goes.
  std::vector<std::vector<Vector3>> runs(1);
  for (double at = from; at <= to; at += kStep) {
    const Vector3 p = terrain.GroundBeside(path, at, lateral);
    if (clear(p)) {
      runs.back().push_back(p);
    } else if (!runs.back().empty()) {
      runs.emplace_back();
    }
  }
  // This also removes an empty last run, and lets callers take waypoints[1] or a random point
  // without checking the size.
  std::erase_if(runs, [](const std::vector<Vector3>& r) { return r.size() < kShortestRun; });
  return runs;
}

// Something that goes up and down a run for good.
void BackAndForth(engine::Object& obj, const std::vector<Vector3>& run, float speed, bool reversed) {
  auto& mover = obj.AddComponent<engine::WaypointPathMover>();
  mover.waypoints = run;
  if (reversed) std::reverse(mover.waypoints.begin(), mover.waypoints.end());
  mover.speed = speed;
  mover.loop = engine::LoopType::PingPong;
  // Placed after any reversal, so a reversed mover starts at the far end of the run, facing back
  // along it.
  obj.transform().setPosition(mover.waypoints.front());
  obj.transform().LookAt(mover.waypoints[1]);
  mover.StartMove();
}

}  // namespace

void StreetLife::Populate(engine::Transform& parent, const TrackPath& path, const Terrain& terrain, double from,
                          double to, float street, SeededRandom& random,
                          const std::function<bool(const Vector3&)>& clear) {
  int n = 0;
  for (float side : {-1.0f, 1.0f}) {
    // One car in each lane, the lanes going opposite ways.
    for (float lane : {-1.75f, 1.75f})
      for (const auto& run : Runs(path, terrain, from, to, side * (street + lane), clear)) {
        if (!random.Chance(0.7f)) continue;
        engine::Object& car = AIVehicles::Car(parent, "StreetCar" + std::to_string(++n), random.Below(97));
        // With `street` at 20 the reversed lanes lie at 21.75 and -18.25: on both streets the one
        // with the larger lateral offset.
        BackAndForth(car, run, random.Range(6.0f, 11.0f), lane * side > 0.0f);
      }
    // People on the pavement beyond the street: some walking, some standing about.
    for (const auto& run : Runs(path, terrain, from, to, side * (street + 5.5f), clear)) {
      const int people = 1 + random.Below(3);
      for (int k = 0; k < people; ++k) {
        // The path moves the holder, while the pose is set on the figure beneath it.
        engine::Object& holder = engine::Object::Create("Pedestrian" + std::to_string(++n), &parent);
        engine::Object& person = PassengerFigure::Build(holder.transform(), random.Below(1000));
        auto* pose = person.GetComponent<CharacterAnimSelector>();
        const bool walking = random.Chance(0.6f);
        if (pose) {
          pose->SetAllStateFalse();
          pose->walk = walking;
          pose->NormalWalk = walking;
          pose->idle = !walking;
          pose->_changeState = true;
        }
        if (walking) {
          BackAndForth(holder, run, random.Range(1.1f, 1.6f), random.Chance(0.5f));
        } else {
          const Vector3& spot = run[static_cast<size_t>(random.Below(static_cast<int>(run.size())))];
          holder.transform().setPosition(spot);
          // Those who stand face the line at the middle of the stretch.
          holder.transform().LookAt(path.PositionAt((from + to) * 0.5));
        }
      }
    }
  }
}
