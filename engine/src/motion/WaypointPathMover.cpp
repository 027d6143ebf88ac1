/*
 * Moves an object along a list of waypoints, one leg at a time from from_ to to_. StartMove checks
 * the settings and sets up the first leg, Update spends each frame's time on pauses and legs, and
 * Arrive picks the next leg or ends the move according to the loop type.
 */
#include "engine/motion/WaypointPathMover.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(WaypointPathMover);

namespace {
// Counts the legs from first to last waypoint, not the way back to the first.
float PathLength(const std::vector<Vector3>& points) {
  float total = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
  return total;
}
}  // namespace

bool WaypointPathMover::StartMove() {
  // The negated comparisons below also catch NaN. Ruling out a zero speed or path length here
  // matters because LegTime divides by them.
  const char* fault = nullptr;
  if (waypoints.size() < 2)
    fault = "fewer than two waypoints";
  else if (!byTime && !(speed > 0.0f))
    fault = "no speed";
  else if (byTime && !(duration > 0.0f))
    fault = "no duration";
  else if (!(PathLength(waypoints) > 0.0f))
    fault = "a path of no length";
  if (fault) {
    Log::Warning("WaypointPathMover on " + gameObject().name() + ": " + fault + "; not moving");
    return false;
  }
  from_ = 0;
  to_ = 1;
  step_ = 1;
  legElapsed_ = 0.0f;
  pauseLeft_ = 0.0f;
  moving_ = true;
  ended_ = false;
  Place(0.0f);
  return true;
}

// Leaves the object where it is and does not set ended_, which marks a path run to its end.
void WaypointPathMover::Stop() { moving_ = false; }

float WaypointPathMover::LegTime() const {
  const float leg = glm::distance(waypoints[static_cast<size_t>(from_)], waypoints[static_cast<size_t>(to_)]);
  // With points at 0, 4 and 10 and a duration of 5, the legs take 2 and 3; a looping path's return
  // leg takes 5 more.
  return byTime ? duration * leg / PathLength(waypoints) : leg / speed;
}

void WaypointPathMover::Place(float t) {
  const Vector3& a = waypoints[static_cast<size_t>(from_)];
  const Vector3& b = waypoints[static_cast<size_t>(to_)];
  Transform& self = transform();
  self.setPosition(a + (b - a) * Evaluate(ease, t));
  // Close to the target there is no usable direction to look in, so the last orientation stays.
  if (orientToPath && glm::distance(self.position(), b) > 1e-4f) self.LookAt(b);
}

void WaypointPathMover::Update() {
  if (!moving_ || waypoints.size() < 2) return;
  // This is the frame time still to be spent. The loop takes at most waypoints.size() + 1 steps
  // per frame, and time left after that is dropped.
  float dt = Time::deltaTime();
  // Several short legs may pass in one frame; each waypoint is still reached in turn.
  for (size_t guard = 0; moving_ && dt > 0.0f && guard <= waypoints.size(); ++guard) {
    if (pauseLeft_ > 0.0f) {
      // A pause uses what it needs and the rest goes to the next leg: 0.01 of pause in a frame of
      // 0.016 leaves 0.006.
      const float waited = std::min(pauseLeft_, dt);
      pauseLeft_ -= waited;
      dt -= waited;
      continue;
    }
    const float legTime = LegTime();
    legElapsed_ += dt;
    if (legElapsed_ < legTime) {
      Place(legElapsed_ / legTime);
      return;
    }
    // Carries the overshoot on: a leg of 0.10 with 0.12 elapsed leaves 0.02.
    dt = legElapsed_ - legTime;
    Place(1.0f);
    Arrive();
  }
}

void WaypointPathMover::Arrive() {
  const int reached = to_;
  const int last = static_cast<int>(waypoints.size()) - 1;
  legElapsed_ = 0.0f;
  // Several pauses at the same waypoint add up, and negative ones count as zero.
  for (const Pause& p : pauses)
    if (p.waypoint == reached) pauseLeft_ += std::max(0.0f, p.seconds);
  // Runs before the next leg is chosen, while from_ and to_ still describe the finished one.
  if (onWaypointReached) onWaypointReached(reached);
  const int next = reached + step_;
  if (next >= 0 && next <= last) {
    from_ = reached;
    to_ = next;
    return;
  }
  switch (loop) {
    case LoopType::Loop:
      // From the last waypoint back to the first, then on again.
      from_ = reached;
      to_ = 0;
      return;
    case LoopType::PingPong:
      // With four waypoints, reaching 3 turns the step to -1 and heads for 2; reaching 0 turns it
      // back and heads for 1.
      step_ = -step_;
      from_ = reached;
      to_ = reached + step_;
      return;
    case LoopType::None:
      moving_ = false;
      ended_ = true;
      // Stops the movers on all children of the same parent, this one included.
      if (stopsGroup)
        if (Transform* parent = transform().parent())
          for (Transform* child : parent->children())
            if (auto* mover = child->gameObject().GetComponent<WaypointPathMover>()) mover->Stop();
      return;
  }
}

}  // namespace engine
