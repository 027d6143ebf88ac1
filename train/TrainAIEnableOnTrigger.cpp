/*
 * Starts AI vehicles when a volume calls in: the single scripted one if it is set, otherwise the
 * listed movers, at once or after their delay. A call that finds a vehicle already going leaves
 * both it and the shared aiStarted count alone.
 */
#include "train/TrainAIEnableOnTrigger.h"

#include <engine/ComponentRegistry.h>

#include "core/RunState.h"

ENGINE_REGISTER_COMPONENT(TrainAIEnableOnTrigger);
RAILRUN_RUN_STATE(Process, TrainAIEnableOnTrigger::aiStarted);

void TrainAIEnableOnTrigger::OnTriggerToEnableAIMovement() {
  if (AIWayPointMovement* scripted = _TrainAIScript.get()) {
    if (!scripted->mb_IsStart) ++aiStarted;
    scripted->mb_IsStart = true;
    return;
  }
  for (const auto& mover : _CarsAIScript) {
    if (!mover) continue;
    // A delay below one second is dropped: 0.9 starts at once, 1.0 waits a full second.
    if (mover->startDelay >= 1.0f)
      StartCoroutine(StartAfter(mover, mover->startDelay));
    else
      StartMover(*mover);
  }
}

void TrainAIEnableOnTrigger::OnTriggerMoveAi() {
  Train_ai* train = TrainAi.get();
  if (!train || train->enabled()) return;
  train->setEnabled(true);
  ++aiStarted;
}

engine::Coroutine TrainAIEnableOnTrigger::StartAfter(engine::Ref<engine::WaypointPathMover> mover, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // The mover may be gone after the wait, and StartMover checks again whether something else set
  // it going.
  if (mover) StartMover(*mover);
}

// A vehicle on its way or at the end of it is not sent back to its start.
void TrainAIEnableOnTrigger::StartMover(engine::WaypointPathMover& mover) {
  if (mover.moving() || mover.ended()) return;
  if (mover.StartMove()) ++aiStarted;
}
