/*
 * Zeroes currentMaxSpeed on the train found from the entering object or its parents; objects not
 * named exactly "Engine" are ignored.
 */
#include "train/stopmenutrain.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/physics/Collider.h>

#include "train/MenuTrainMovement.h"

ENGINE_REGISTER_COMPONENT(stopmenutrain);

void stopmenutrain::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().name() != "Engine") return;
  if (auto* train = other.gameObject().GetComponentInParent<MenuTrainMovement>()) train->currentMaxSpeed = 0.0f;
}
