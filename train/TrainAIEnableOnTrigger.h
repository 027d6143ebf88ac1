#pragma once
#include <engine/Component.h>
#include <engine/Coroutine.h>
#include <engine/Ref.h>
#include <engine/motion/WaypointPathMover.h>

#include <vector>

#include "train/AIWayPointMovement.h"
#include "train/Train_ai.h"

// On an AI start volume: sets the traffic around the line moving as the train arrives.
class TrainAIEnableOnTrigger : public engine::Component {
  ENGINE_COMPONENT(TrainAIEnableOnTrigger)
 public:
  // AI vehicles started so far in this run of the game.
  static inline int aiStarted = 0;

  engine::Ref<AIWayPointMovement> _TrainAIScript;  // when set, the only one started
  std::vector<engine::Ref<engine::WaypointPathMover>> _CarsAIScript;
  engine::Ref<Train_ai> TrainAi;  // switched on by a curve volume
  ENGINE_REFLECT(("_TrainAIScript", _TrainAIScript), ("_CarsAIScript", _CarsAIScript), ("TrainAi", TrainAi))

  void OnTriggerToEnableAIMovement();
  void OnTriggerMoveAi();

 private:
  engine::Coroutine StartAfter(engine::Ref<engine::WaypointPathMover> mover, float seconds);
  static void StartMover(engine::WaypointPathMover& mover);
};
