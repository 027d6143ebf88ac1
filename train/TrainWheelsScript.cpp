/*
 * Start finds the wheel's body and the train it belongs to once, and Update then chooses between
 * three linear drags every frame from the train's driver and run state.
 */
#include "train/TrainWheelsScript.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/Object.h>

#include "train/TrainMovementScript.h"

ENGINE_REGISTER_COMPONENT(TrainWheelsScript);

void TrainWheelsScript::Start() {
  body_ = GetComponent<engine::Rigidbody>();
  if (!body_) {
    engine::Log::Error("TrainWheelsScript on '" + gameObject().name() + "' has no rigid body to work on");
    // body_ stays empty here, so Update returns early.
    return;
  }
  body_->setMaxAngularVelocity(kMaxSpin);
  train_ = GetComponentInParent<TrainMovementScript>();
}

void TrainWheelsScript::Update() {
  engine::Rigidbody* body = body_.get();
  if (!body) return;
  const TrainMovementScript* train = train_.get();
  const eGAME_STATE state = train ? train->RunState() : eGAME_STATE::None;
  // Tested before the state, since a missing train reads as None and would otherwise fall through
  // to zero drag.
  if (!train || !train->driver()) {
    body->setDrag(0.1f);
  } else if (state == eGAME_STATE::InitialDelay || state == eGAME_STATE::Station ||
             state == eGAME_STATE::LevelComplete || state == eGAME_STATE::LevelFailed) {
    body->setDrag(50.0f);
  } else {
    // The brake is the drive's torque against the wheels' spin, not drag.
    body->setDrag(0.0f);
  }
}
