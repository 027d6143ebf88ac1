#include "train/TrainCollisionHandler.h"

#include <engine/ComponentRegistry.h>
#include <engine/physics/Collider.h>

ENGINE_REGISTER_COMPONENT(TrainCollisionHandler);

void TrainCollisionHandler::DisableCollider() {
  if (_cCollider) _cCollider->setEnabled(false);
}
