#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

// Moves its object along a list of world-space waypoints, leg by leg, at a speed or over a
// given time for the whole path, each leg eased; once, looping or back and forth, with pauses
// at chosen waypoints. It runs on scaled time, so a stopped game stops it.
class WaypointPathMover : public Component {
  ENGINE_COMPONENT(WaypointPathMover)
 public:
  struct Pause {
    int waypoint = 0;
    float seconds = 0.0f;
    ENGINE_RECORD(("waypoint", waypoint), ("seconds", seconds))
  };

  std::vector<Vector3> waypoints;
  bool byTime = false;  // false: `speed` units per second; true: the whole path in `duration` seconds
  float speed = 5.0f;
  float duration = 10.0f;
  Ease ease = Ease::Linear;  // of every leg
  LoopType loop = LoopType::None;
  bool orientToPath = true;  // face the waypoint being approached
  std::vector<Pause> pauses;
  float startDelay = 0.0f;  // for whoever starts it; the mover itself starts when told
  // At the end of a path that does not loop, stop every mover among the children of the parent
  // object: the wagons of a train stop with their engine.
  bool stopsGroup = false;
  ENGINE_REFLECT(("waypoints", waypoints), ("byTime", byTime), ("speed", speed), ("duration", duration), ("ease", ease),
                 ("loop", loop), ("orientToPath", orientToPath), ("pauses", pauses), ("startDelay", startDelay),
                 ("stopsGroup", stopsGroup))

  // Called with the index of each waypoint reached.
  std::function<void(int)> onWaypointReached;

  // Starts from the first waypoint (where the object jumps); false, logged, and the object left
  // where it is when the path cannot be moved (fewer than two waypoints, no speed or time).
  bool StartMove();
  void Stop();
  bool moving() const { return moving_; }
  bool ended() const { return ended_; }
  // The waypoint being approached.
  int target() const { return to_; }

  void Update() override;

 private:
  float LegTime() const;
  void Arrive();
  void Place(float t);

  bool moving_ = false;
  bool ended_ = false;
  int from_ = 0, to_ = 1, step_ = 1;
  float legElapsed_ = 0.0f;
  float pauseLeft_ = 0.0f;
};

}  // namespace engine
