#pragma once
#include "core/GameEnums.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

// Whoever runs a train: the level run, or a trial of the train on its own. The train asks it
// what the run allows now and tells it what happens along the line; the level hands itself
// to the train it places. A train that nobody runs only works out its speed: its drive pushes
// no wheel and its wheels roll freely.
class TrainDriver {
 public:
  virtual ~TrainDriver() = default;

  // The state of the run: the drive pushes the wheels only in GamePlay.
  virtual eGAME_STATE State() const = 0;
  // The side of the next platform, where the doors open.
  virtual bool StationOnLeft() const { return true; }

  // The drive: the train stands still inside a platform; a new speed limit to show.
  virtual void OnStationStop() {}
  virtual void SetSpeedLimit(int /*limit*/) {}

  // The engine's volumes and contacts.
  virtual void OnCrash() {}
  virtual void OnResetHornBool(bool /*enable*/) {}  // true: a horn zone opens; false: it is left
  virtual void SetStationSide(bool /*left*/) {}
  virtual void SetSwitchAhead(engine::Object* /*switchObject*/) {}  // null once it is behind
  virtual void ResetDirectionChangeValue(int /*direction*/) {}
  virtual void OnSignalBroke() {}
  virtual void OnStaticCameraEntry(engine::Transform* /*view*/, e_CAMERA_MODE /*mode*/) {}
  virtual void OnStaticCameraExit() {}
  virtual void SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE /*hint*/) {}
};
