#pragma once
#include <optional>
#include <vector>

#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/physics/Rigidbody.h>
#include <engine/render/Light.h>

#include "train/Doors.h"
#include "train/TrainCollisionHandler.h"
#include "train/TrainControls.h"
#include "train/TrainDriver.h"
#include "train/TrainTraction.h"

// The player's train: once per physics step it turns its controls (throttle, brake and
// direction) into torque on the wheel bodies, works out the speed value the game reads,
// freezes the train when it has been braked to rest and reports a stop at a platform to
// whoever runs it. It also keeps the speed limit, the doors and the lights.
//
// The torque comes from the train's traction (TrainTraction): the drive's torque builds up
// within a fraction of a second towards the pull the throttle asks for at the present speed;
// the brake builds up over about a second to a steady deceleration and holds it to the stop;
// rolling and air slow a coasting train gently. Brake and resistance are torque against each
// wheel's spin, so the train is still moved by nothing but its wheels.
class TrainMovementScript : public engine::Component {
  ENGINE_COMPONENT(TrainMovementScript)
 public:
  static inline engine::Ref<TrainMovementScript> Instance;
  // True while the whole train is frozen; kept across scenes.
  static inline bool InfreezeState = false;

  engine::Ref<engine::Rigidbody> _EngineRigidBody;
  int m_iSpeedLimiterValue = 25;
  float m_fTrainSpeed = 0.0f;
  float _fTrainMoveVelocity = 0.0f;
  int _iConstantForMoveVelocity = 0;
  std::vector<engine::Ref<engine::Rigidbody>> _WheelRigidBodys;
  float _fMaxSpeedOfTrain = 0.0f;
  std::vector<engine::Ref<engine::Light>> _TrainLights;
  std::vector<engine::Ref<engine::Object>> _LeftSideDoorPoints, _RightSideDoorPoints;
  bool ISKinematic = false;
  float fTrainMaximumTorque = 0.0f;
  bool ISBreak = false;
  float dragSpeed = 0.001f;
  float currentMaxSpeed = 0.0f;
  engine::Ref<TrainCollisionHandler> _scrEngineColliderScript;
  std::vector<Doors> _CompartmentDoors;
  float _fDoorOpenXVal = 0.0f;
  float _fDoorOpenZVal = 0.0f;
  float doorOpenTimer = 0.5f;
  std::vector<engine::Ref<engine::Rigidbody>> _rigidBodiesToRemoveConsrtrain;
  ENGINE_REFLECT(("_EngineRigidBody", _EngineRigidBody), ("_iConstantForMoveVelocity", _iConstantForMoveVelocity),
                 ("_WheelRigidBodys", _WheelRigidBodys), ("_fMaxSpeedOfTrain", _fMaxSpeedOfTrain),
                 ("_TrainLights", _TrainLights), ("_LeftSideDoorPoints", _LeftSideDoorPoints),
                 ("_RightSideDoorPoints", _RightSideDoorPoints), ("_scrEngineColliderScript", _scrEngineColliderScript),
                 ("_CompartmentDoors", _CompartmentDoors), ("_fDoorOpenXVal", _fDoorOpenXVal),
                 ("_fDoorOpenZVal", _fDoorOpenZVal), ("doorOpenTimer", doorOpenTimer),
                 ("_rigidBodiesToRemoveConsrtrain", _rigidBodiesToRemoveConsrtrain))

  // Written by whoever is at the controls; read by the drive every physics step.
  TrainControls controls;

  // The speed value of a velocity: its squared length truncated to an integer, divided by 5.
  static float SpeedValue(const engine::Vector3& velocity);

  // Whoever runs the train from now on (null: nobody). The runner takes itself back before it goes.
  void SetDriver(TrainDriver* driver) { driver_ = driver; }
  TrainDriver* driver() const { return driver_; }
  // The state of the run the train is in; None when nobody runs it.
  eGAME_STATE RunState() const { return driver_ ? driver_->State() : eGAME_STATE::None; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void UnfreezeeTrain();
  void ResetSpeedLimiterValues(int SpeedLimit);
  void OpenDoor();
  void CloseDoor();
  void SetLights(bool isVisible);
  void OnCollisionDisableLimits();
  void UpdateWheelRigidBodies();

  // The build-up rates: of the drive's torque towards its target, and of the brake (per second).
  static constexpr float kTorqueRate = 3.0f;
  static constexpr float kBrakeBuildRate = 1.5f;
  // The train's traction, worked out from its bodies on first use.
  const TrainTraction& Traction();
  // How far the brake has built up: 0 released, 1 fully applied.
  float brakeShare() const { return brakeShare_; }

  // The object whose children are the train's cars: three levels above wheel body 0.
  engine::Transform* TrainRoot() const;

 private:
  // Through a hold that is no stop (the pause page opening, a popup that stops time) the
  // train gets back the motion it had when driving last; a train at rest is left at rest.
  void KeepMotionThroughHolds();
  void UpdateKinematicLatch();
  void FreezeAtRest();
  void CheckPlatformStop();
  void SetAllCarsKinematic(bool kinematic);
  // Moves the platform side's leaves; `opening` picks the direction of each leaf.
  void MoveDoors(bool opening);
  // A force against the train's motion, spread over all its wheels as torque against their spin.
  void Retard(float force);
  float WheelRadius() const;

  TrainDriver* driver_ = nullptr;
  std::optional<TrainTraction> traction_;
  std::vector<engine::Ref<engine::Rigidbody>> allWheels_;
  float brakeShare_ = 0.0f;
  struct Motion {
    engine::Ref<engine::Rigidbody> body;
    engine::Vector3 velocity, spin;
  };
  std::vector<Motion> motion_;  // of every body at the last driving step, when moving
  bool held_ = false;           // a step outside driving since then
};
