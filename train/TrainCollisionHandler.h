#pragma once
#include <string>

#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/Ref.h>

#include "track/TriggerPropertiesForTrain.h"

namespace engine {
class Collider;
}
class TrainDriver;

// On the engine (and possibly other cars): turns the track's volumes into calls on the
// train, on whoever runs it and on the trackside equipment, and obstacle hits into a crash.
class TrainCollisionHandler : public engine::Component {
  ENGINE_COMPONENT(TrainCollisionHandler)
 public:
  bool IsEngine = false;
  bool mb_IsStationTriggered = false;
  engine::Ref<TriggerPropertiesForTrain> _TriggerScript;
  engine::Ref<engine::Collider> _cCollider;
  std::string _sObstacleTag = "Obstacle";
  engine::Ref<engine::Object> _Particle;
  ENGINE_REFLECT(("IsEngine", IsEngine), ("_sObstacleTag", _sObstacleTag), ("_Particle", _Particle))

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Switches off the platform volume the engine stands in, so each platform stops the train once.
  void DisableCollider();
  // Ends the run as a crash: whoever runs the train fails the level.
  void lFailCall();

 private:
  // Tutorial volumes: each shows its hint once.
  void OnInstructionVolume(engine::Collider& volume);
  void OnEnterVolume(engine::Collider& volume, TrainDriver* driver);
  void Crash(const engine::Collision& collision);
};
