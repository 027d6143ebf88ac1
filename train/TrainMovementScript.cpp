/*
 * Runs one physics step of the train: lever settings go in, torque on wheel bodies comes out. A
 * step first settles motion carried over from a hold, then reads the speed value from wheel body
 * 0, and the freeze, the drive and the platform check all decide from that value. The run state
 * gates it: the drive pushes and brakes only in GamePlay, so a train without a driver gets no
 * torque. The traction object answers in newtons, which are turned into torque per wheel here.
 * Doors, lights and the speed limit are driven from outside the step.
 */
#include "train/TrainMovementScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/Time.h>
#include <engine/physics/SphereCollider.h>
#include <engine/tween/Tween.h>

#include "core/RunState.h"
#include "train/TrainWheelsScript.h"

ENGINE_REGISTER_COMPONENT(TrainMovementScript);
RAILRUN_RUN_STATE(Scene, TrainMovementScript::Instance);
RAILRUN_RUN_STATE(Process, TrainMovementScript::InfreezeState);

namespace {

bool StateIs(eGAME_STATE state, std::initializer_list<eGAME_STATE> states) {
  return std::find(states.begin(), states.end(), state) != states.end();
}

// One step of value += (target - value) * clamp(rate * dt, 0, 1).
float Approach(float value, float target, float rate, float dt) {
  // The clamp keeps a long step from overshooting: at rate 3 and a 0.02 s step the value covers 6%
  // of the gap, and at 0.5 s it lands exactly on the target.
  return value + (target - value) * std::clamp(rate * dt, 0.0f, 1.0f);
}

// Below this rim speed (m/s) a retarding torque fades out, so a wheel at rest is not rocked.
constexpr float kStillRim = 0.3f;

}  // namespace

// Works on the squared speed, so the scale is not linear: 10 m/s gives 100 / 5 = 20, 20 m/s gives
// 80. A velocity that is not finite counts as 0.
float TrainMovementScript::SpeedValue(const engine::Vector3& velocity) {
  const float q = velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z;
  // Truncation to 32 bits; no real speed comes near the limit.
  const int32_t whole = std::isfinite(q) ? static_cast<int32_t>(std::min(q, 2147483520.0f)) : 0;
  // Integer division: 2 m/s gives 4 / 5 = 0, so the value is 0 up to about 2.2 m/s and does not by
  // itself mean standing still.
  return static_cast<float>(whole / 5);
}

void TrainMovementScript::Awake() { Instance = this; }

// A driver has to be set before this runs to be told the first limit and to choose the door side;
// otherwise the left leaves open.
void TrainMovementScript::Start() {
  if (!Instance) Instance = this;
  SetLights(false);
  OpenDoor();
  ResetSpeedLimiterValues(10);
}

// The order matters: motion is restored before the speed is read, so a resumed train is not taken
// for one at rest, and the freeze comes before the drive, so it sees the brake flag of the
// previous step.
void TrainMovementScript::FixedUpdate() {
  KeepMotionThroughHolds();
  UpdateKinematicLatch();
  if (RunState() == eGAME_STATE::InitialDelay) {
    for (auto& wheel : _WheelRigidBodys) {
      _fTrainMoveVelocity = 0.0f;
      if (wheel) wheel->AddRelativeTorque(engine::Vector3(0.0f));
    }
    return;
  }
  if (_WheelRigidBodys.empty()) return;
  engine::Rigidbody* reference = _WheelRigidBodys[0].get();
  if (reference) m_fTrainSpeed = SpeedValue(reference->velocity());
  FreezeAtRest();
  UpdateWheelRigidBodies();
  CheckPlatformStop();
}

// While driving, each step replaces the snapshot; outside GamePlay it is left alone and only
// marked as held. The first driving step afterwards writes it back, unless the train was frozen
// meanwhile, and then takes a new one.
void TrainMovementScript::KeepMotionThroughHolds() {
  if (RunState() != eGAME_STATE::GamePlay) {
    held_ = held_ || !motion_.empty();
    return;
  }
  if (held_ && !InfreezeState) {
    for (const Motion& m : motion_)
      if (engine::Rigidbody* body = m.body.get(); body && !body->isKinematic()) {
        body->setVelocity(m.velocity);
        body->setAngularVelocity(m.spin);
      }
  }
  held_ = false;
  motion_.clear();
  // At a stand (speed value 0) there is nothing to keep: a platform stop stays a stop.
  const engine::Rigidbody* reference = _WheelRigidBodys.empty() ? nullptr : _WheelRigidBodys[0].get();
  engine::Transform* root = TrainRoot();
  if (!reference || !root || SpeedValue(reference->velocity()) <= 0.0f) return;
  for (engine::Rigidbody* body : root->gameObject().GetComponentsInChildren<engine::Rigidbody>(true))
    motion_.push_back({body, body->velocity(), body->angularVelocity()});
}

// The flag makes this act on the change of state only: constraints are lifted once on entering one
// of the listed states, and a state in neither list leaves the flag as it is.
void TrainMovementScript::UpdateKinematicLatch() {
  const eGAME_STATE state = RunState();
  if (ISKinematic && StateIs(state, {eGAME_STATE::GamePlay, eGAME_STATE::Pause, eGAME_STATE::Instruction})) {
    ISKinematic = false;
  } else if (!ISKinematic &&
             StateIs(state, {eGAME_STATE::InitialDelay, eGAME_STATE::LevelComplete, eGAME_STATE::LevelFailed,
                             eGAME_STATE::Station, eGAME_STATE::ExitPopUp, eGAME_STATE::Rate})) {
    ISKinematic = true;
    if (_EngineRigidBody) _EngineRigidBody->setConstraints(engine::RigidbodyConstraints::None);
  }
}

// Speed values are whole numbers, so the 0.5 threshold means a value of 0, below about 2.2 m/s.
// ISBreak keeps its last value outside GamePlay, so a braked train can still freeze there.
void TrainMovementScript::FreezeAtRest() {
  if (!ISBreak || m_fTrainSpeed > 0.5f || InfreezeState) return;
  SetAllCarsKinematic(true);
  InfreezeState = true;
}

void TrainMovementScript::UnfreezeeTrain() {
  InfreezeState = false;
  SetAllCarsKinematic(false);
}

engine::Transform* TrainMovementScript::TrainRoot() const {
  engine::Transform* t = _WheelRigidBodys.empty() || !_WheelRigidBodys[0] ? nullptr : &_WheelRigidBodys[0]->transform();
  for (int i = 0; i < 3 && t; ++i) t = t->parent();
  return t;
}

// Reaches only bodies on the root's direct children, the cars; wheel bodies sit deeper and are not
// switched.
void TrainMovementScript::SetAllCarsKinematic(bool kinematic) {
  engine::Transform* root = TrainRoot();
  if (!root) return;
  for (engine::Transform* child : root->children())
    if (auto* body = child->gameObject().GetComponent<engine::Rigidbody>()) body->setIsKinematic(kinematic);
}

// Worked out once and kept, so later changes to masses, wheels or the drive constant have no
// effect. The driven mass is the engine plus its driving wheels, while the total takes in every
// body under the root.
const TrainTraction& TrainMovementScript::Traction() {
  if (traction_) return *traction_;
  float mass = 0.0f, driven = 0.0f;
  allWheels_.clear();
  if (engine::Transform* root = TrainRoot()) {
    for (engine::Rigidbody* body : root->gameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
      mass += body->mass();
      if (body->GetComponent<TrainWheelsScript>()) allWheels_.emplace_back(body);
    }
  }
  // Without marked wheels under the root, the driving wheels alone carry brake and resistance.
  if (allWheels_.empty()) allWheels_ = _WheelRigidBodys;
  if (_EngineRigidBody) driven += _EngineRigidBody->mass();
  for (auto& wheel : _WheelRigidBodys)
    if (wheel) driven += wheel->mass();
  traction_.emplace(static_cast<float>(_iConstantForMoveVelocity), std::max(mass, driven), driven);
  return *traction_;
}

float TrainMovementScript::WheelRadius() const {
  const engine::Rigidbody* wheel = _WheelRigidBodys.empty() ? nullptr : _WheelRigidBodys[0].get();
  const auto* sphere = wheel ? wheel->GetComponent<engine::SphereCollider>() : nullptr;
  return sphere ? sphere->radius() : 0.5f;
}

// Each wheel takes force * radius / count: 8000 N on 8 wheels of 0.86 m is 860 Nm apiece.
void TrainMovementScript::Retard(float force) {
  if (allWheels_.empty() || force <= 0.0f) return;
  const float radius = WheelRadius();
  const float torque = force * radius / static_cast<float>(allWheels_.size());
  for (auto& wheelRef : allWheels_) {
    engine::Rigidbody* wheel = wheelRef.get();
    if (!wheel || wheel->isKinematic()) continue;
    // Spin is taken about the wheel's own x axis, the same axis the torque is applied on, so its
    // sign holds whichever way the train faces.
    const float spin = wheel->transform().InverseTransformDirection(wheel->angularVelocity()).x;
    const float fade = std::clamp(std::fabs(spin) * radius / kStillRim, 0.0f, 1.0f);
    wheel->AddRelativeTorque(engine::Vector3(spin > 0.0f ? -torque * fade : torque * fade, 0.0f, 0.0f));
  }
}

void TrainMovementScript::UpdateWheelRigidBodies() {
  if (_WheelRigidBodys.empty() || RunState() != eGAME_STATE::GamePlay) return;
  const TrainTraction& traction = Traction();
  const float demand = controls.throttle;
  const float dt = engine::Time::deltaTime();
  // The throttle also sets a top speed in speed-value units: half throttle on a maximum of 80
  // gives 40, reached at about 14 m/s.
  currentMaxSpeed = std::clamp(_fMaxSpeedOfTrain * demand, 0.0f, _fMaxSpeedOfTrain);
  ISBreak = controls.brake;
  const int direction = controls.direction;
  const engine::Rigidbody* reference = _WheelRigidBodys[0].get();
  const float speed = reference ? glm::length(reference->velocity()) : 0.0f;

  // At 0.02 s steps this closes 3% of the remaining gap each time, about 78% after one second.
  // Letting go drops it to 0 at once.
  brakeShare_ = ISBreak ? Approach(brakeShare_, 1.0f, kBrakeBuildRate, dt) : 0.0f;
  Retard(traction.Resistance(speed) + brakeShare_ * traction.BrakeForce());
  if (ISBreak) {
    // The drive lets go while the brake holds; released, its torque builds up again from nothing.
    _fTrainMoveVelocity = 0.0f;
    return;
  }
  // Turns the pull of the whole train into torque for one driving wheel: 40000 N at 0.86 m over 4
  // wheels is 8600 Nm.
  const float perWheel = WheelRadius() / static_cast<float>(_WheelRigidBodys.size());
  bool apply = false;
  if (direction == 1) {
    fTrainMaximumTorque = traction.Pull(demand, speed) * perWheel;
    dragSpeed = kTorqueRate;
    _fTrainMoveVelocity = Approach(_fTrainMoveVelocity, fTrainMaximumTorque, dragSpeed, dt);
    apply = m_fTrainSpeed < currentMaxSpeed;
  } else if (direction == -1) {
    // Reverse gets half the pull. With reverseDone unset and a speed value of 1 or less, dragSpeed
    // stays at whatever was set last.
    fTrainMaximumTorque = traction.Pull(demand, speed) * perWheel * 0.5f;
    if (controls.reverseDone)
      dragSpeed = 10.0f;
    else if (m_fTrainSpeed > 1.0f)
      dragSpeed = 5.0f;
    _fTrainMoveVelocity = Approach(_fTrainMoveVelocity, fTrainMaximumTorque, dragSpeed, dt);
    // Once reverseDone is set, backing is capped at a speed value of 5, which is 5 m/s, whatever
    // the throttle.
    apply = controls.reverseDone ? m_fTrainSpeed < 5.0f : m_fTrainSpeed < currentMaxSpeed;
  } else {
    return;
  }
  // The torque has already been built up above, so when the speed falls back under the cap the
  // push returns without a new build-up.
  if (!apply) return;
  for (auto& wheel : _WheelRigidBodys)
    if (wheel) wheel->AddRelativeTorque(engine::Vector3(_fTrainMoveVelocity * static_cast<float>(direction), 0.0f, 0.0f));
}

// A speed value of 0 still allows about 2.2 m/s, hence the second test on the real speed. Clearing
// the trigger before telling the driver keeps one stop from being reported twice. Needs a
// non-empty wheel list, which FixedUpdate checks first.
void TrainMovementScript::CheckPlatformStop() {
  if (RunState() != eGAME_STATE::GamePlay || m_fTrainSpeed > 0.0f) return;
  TrainCollisionHandler* handler = _scrEngineColliderScript.get();
  engine::Rigidbody* reference = _WheelRigidBodys[0].get();
  if (!handler || !handler->mb_IsStationTriggered || !reference || glm::length(reference->velocity()) > 1.0f) return;
  handler->mb_IsStationTriggered = false;
  if (driver_) driver_->OnStationStop();
  handler->DisableCollider();
}

void TrainMovementScript::ResetSpeedLimiterValues(int SpeedLimit) {
  m_iSpeedLimiterValue = SpeedLimit;
  if (driver_) driver_->SetSpeedLimit(SpeedLimit);
}

void TrainMovementScript::OpenDoor() { MoveDoors(true); }
void TrainMovementScript::CloseDoor() { MoveDoors(false); }

// Targets are offsets from where a leaf is now, so closing undoes opening only after the opening
// has finished and while the station side is unchanged. With an X value of 0.1, a left leaf at x =
// -1.5 opens to -1.6.
void TrainMovementScript::MoveDoors(bool opening) {
  const bool left = driver_ ? driver_->StationOnLeft() : true;
  // Left leaves open outwards to -x, right ones to +x; front leaves slide forward, back ones back.
  const float out = (opening ? 1.0f : -1.0f) * _fDoorOpenXVal;
  const float slide = (opening ? 1.0f : -1.0f) * _fDoorOpenZVal;
  engine::TweenOptions options;
  options.time = doorOpenTimer;
  options.delay = 0.0f;
  options.ease = engine::Ease::Linear;
  options.local = true;
  auto move = [&](const engine::Ref<engine::Object>& leaf, float sideways, float along) {
    if (!leaf) return;
    const engine::Vector3 p = leaf->transform().localPosition();
    engine::Tween::MoveTo(*leaf, engine::Vector3(p.x + sideways, p.y, p.z + along), options);
  };
  for (const Doors& d : _CompartmentDoors) {
    if (left) {
      move(d._DoorLF, -out, slide);
      move(d._DoorLB, -out, -slide);
    } else {
      move(d._DoorRF, out, slide);
      move(d._DoorRB, out, -slide);
    }
  }
}

void TrainMovementScript::SetLights(bool isVisible) {
  for (auto& light : _TrainLights)
    if (light) light->setEnabled(isVisible);
}

void TrainMovementScript::OnCollisionDisableLimits() {
  if (_rigidBodiesToRemoveConsrtrain.empty()) return;
  engine::Log::Info("Constrains remove");
  for (auto& body : _rigidBodiesToRemoveConsrtrain)
    if (body) body->setConstraints(engine::RigidbodyConstraints::None);
}
