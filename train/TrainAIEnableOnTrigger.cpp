#include "train/TrainAIEnableOnTrigger.h"

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(TrainAIEnableOnTrigger);

void TrainAIEnableOnTrigger::OnTriggerToEnableAIMovement() {}

void TrainAIEnableOnTrigger::OnTriggerMoveAi() {}
