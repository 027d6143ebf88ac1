/*
 * Builds a train for display: it is assembled, dressed car by car, and its drive disabled instead
 * of removed, so a caller can still read the drive's wheel bodies.
 */
#include "frontend/ShowTrain.h"

#include <engine/Object.h>
#include <engine/physics/Rigidbody.h>

#include "train/TrainBuilder.h"
#include "train/TrainDescription.h"
#include "train/TrainLook.h"
#include "train/TrainMovementScript.h"

engine::Object& ShowTrain::Build(const TrainDescription& description, engine::Transform* parent, bool kinematic) {
  engine::Object& train = TrainBuilder::Build(description, parent);
  for (int i = 0; i < train.transform().childCount(); ++i) {
    engine::Transform& car = *train.transform().GetChild(i);
    if (car.gameObject().name() == "Engine")
      TrainLook::DressLocomotive(car, description);
    else
      TrainLook::DressCoach(car, description);
  }
  // The player's drive would hold and brake it.
  if (auto* drive = train.GetComponent<TrainMovementScript>()) drive->setEnabled(false);
  // Kinematic bodies do not answer to gravity or forces, so the train keeps its place on a turning
  // parent; otherwise physics moves it.
  if (kinematic)
    for (engine::Rigidbody* body : train.GetComponentsInChildren<engine::Rigidbody>(true)) body->setIsKinematic(true);
  return train;
}
