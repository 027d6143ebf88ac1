/*
 * Moves an object in a straight line towards its current waypoint each frame of play, and takes
 * the next one on coming within the arrival radius. The index stops at the last waypoint, so the
 * object settles there.
 */
#include "train/AIWayPointMovement.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/Time.h>

#include "core/GlobalVariables.h"

ENGINE_REGISTER_COMPONENT(AIWayPointMovement);

void AIWayPointMovement::Start() {
  waypointID = 0;
  _transform = &transform();
}

void AIWayPointMovement::Update() {
  if (GlobalVariables::mGameState != eGAME_STATE::GamePlay || !mb_IsStart || !_transform) return;
  const int count = static_cast<int>(_WayPoints.size());
  // Written as a negated comparison so that a NaN speed is refused too.
  if (count == 0 || !(mf_Speed > 0.0f) || !_WayPoints[static_cast<size_t>(waypointID)]) {
    if (!warned_)
      engine::Log::Warning("AIWayPointMovement on " + gameObject().name() +
                           ": no waypoint or no speed; standing still");
    warned_ = true;
    return;
  }
  const engine::Vector3 here = _transform->position();
  if (glm::distance(here, _WayPoints[static_cast<size_t>(waypointID)]->position()) <= _fWayPointRadius &&
      waypointID < count - 1)
    ++waypointID;
  engine::Transform* next = _WayPoints[static_cast<size_t>(waypointID)].get();
  if (!next) return;
  const engine::Vector3 target = next->position();
  const float step = mf_Speed * engine::Time::deltaTime();
  const float left = glm::distance(here, target);
  // Landing on the target when it is within one step prevents overshoot and a division by zero.
  // With a step of 0.2 and 0.5 left, it covers 0.4 of the way.
  _transform->setPosition(left <= step ? target : here + (target - here) * (step / left));
  if (mb_IsOrientToPath && left > 1e-4f) _transform->LookAt(target);
}
