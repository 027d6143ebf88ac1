#pragma once
#include <engine/Component.h>

// On an AI start volume: sets the traffic around the line moving as the train arrives.
// The vehicles themselves come with the AI traffic; until then a start does nothing.
class TrainAIEnableOnTrigger : public engine::Component {
  ENGINE_COMPONENT(TrainAIEnableOnTrigger)
 public:
  void OnTriggerToEnableAIMovement();
  void OnTriggerMoveAi();
};
