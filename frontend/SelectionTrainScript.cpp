/*
 * Keeps the train's rotation on waking and, if a viewpoint is set, its local position.
 */
#include "frontend/SelectionTrainScript.h"

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(SelectionTrainScript);

void SelectionTrainScript::Awake() {
  _startRotation = transform().rotation();
  if (engine::Transform* view = TrainFrontViewCameraPos.get()) _startPos = view->localPosition();
}
