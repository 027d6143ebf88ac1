/*
 * Turns a train car's physics contacts into game events. Trigger volumes matter on the engine
 * alone: those with TriggerPropertiesForTrain go through the switch in OnEnterVolume, and the
 * others are tried as tutorial hints. Calls reach the live train through
 * TrainMovementScript::Instance and its driver, and as either may be absent, both are tested
 * before use. Solid contacts with a tagged obstacle lead to Crash from whichever car carries this
 * component, but just while the run is in GamePlay. The platform volume noted on entry is shared
 * with OnTriggerExit and DisableCollider.
 */
#include "train/TrainCollisionHandler.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/SceneManager.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/Collider.h>
#include <engine/physics/Collision.h>
#include <engine/physics/Rigidbody.h>

#include "core/GlobalVariables.h"
#include "track/InstructionTriggerScript.h"
#include "track/OnTriggerFunctionalities.h"
#include "track/TrainSignalController.h"
#include "track/TrainStaticCamera.h"
#include "train/TrainAIEnableOnTrigger.h"
#include "train/TrainMovementScript.h"

ENGINE_REGISTER_COMPONENT(TrainCollisionHandler);

namespace {
// Given to whatever obstacle is hit, in place of any mass it had.
constexpr float kObstacleMass = 500.0f;

bool InMenuScene() { return engine::SceneManager::GetActiveScene().name == "MenuScene"; }

// Null for an object at the top of the scene.
engine::Object* ParentObject(engine::Object& obj) {
  engine::Transform* parent = obj.transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

// Whoever runs the live train hears of its volumes and its crash.
TrainDriver* Driver() {
  const TrainMovementScript* train = TrainMovementScript::Instance.get();
  return train ? train->driver() : nullptr;
}
}  // namespace

void TrainCollisionHandler::OnTriggerEnter(engine::Collider& other) {
  if (!IsEngine) return;
  // Overwritten by each volume entered or left, and null for one without properties. OnEnterVolume
  // dereferences it, so the test below has to come first.
  _TriggerScript = other.gameObject().GetComponent<TriggerPropertiesForTrain>();
  if (!_TriggerScript) {
    OnInstructionVolume(other);
    return;
  }
  OnEnterVolume(other, Driver());
}

void TrainCollisionHandler::OnInstructionVolume(engine::Collider& volume) {
  const auto* instruction = volume.gameObject().GetComponent<InstructionTriggerScript>();
  if (!instruction) return;
  const auto state = instruction->InstructionState();
  // A volume that has no state to show stays enabled and is asked again on the next entry.
  if (!state) return;
  // Switched off before the driver is looked up, so the volume is used up even when nobody is
  // there to show its hint.
  volume.setEnabled(false);
  // Other kinds of instruction leave the global value as it was.
  if (instruction->mTriggerState == e_INSTRUCTION_TRIGGER::SpeedTrigger)
    GlobalVariables::mInsTrigger = e_INSTRUCTION_TRIGGER::SpeedTrigger;
  if (TrainDriver* driver = Driver()) driver->SetInstructionVisibleOnTrigger(*state);
}

void TrainCollisionHandler::OnEnterVolume(engine::Collider& volume, TrainDriver* driver) {
  engine::Object& obj = volume.gameObject();
  const TriggerPropertiesForTrain& props = *_TriggerScript;
  switch (props.mTriggerState) {
    case eTRIGGER_STATE::None:
      break;
    case eTRIGGER_STATE::SpeedLimiter:
      if (TrainMovementScript* train = TrainMovementScript::Instance.get())
        train->ResetSpeedLimiterValues(props.SpeedLimit);
      break;
    case eTRIGGER_STATE::Horn:
      if (driver) driver->OnResetHornBool(true);
      break;
    case eTRIGGER_STATE::HornGateClose:
      if (auto* gate = obj.GetComponent<OnTriggerFunctionalities>()) {
        // This is the gate component's own state, separate from the volume's properties. Setting
        // it to None afterwards keeps a second pass from sounding the gate again.
        if (gate->mTriggerState == eTRIGGER_STATE::HornGateClose) gate->OnHornTriggerEnter();
        gate->mTriggerState = eTRIGGER_STATE::None;
      }
      break;
    case eTRIGGER_STATE::DirectionChangeEnable:
      if (driver) {
        // The switch is the volume's parent object, or null when the volume has none.
        driver->SetSwitchAhead(ParentObject(obj));
        driver->ResetDirectionChangeValue(static_cast<int>(props.DirectionToThrow()));
      }
      break;
    case eTRIGGER_STATE::StationStop:
      // Kept so that DisableCollider can later switch off this very platform.
      _cCollider = volume;
      mb_IsStationTriggered = true;
      break;
    case eTRIGGER_STATE::DirectionChangeDisable:
      if (driver) {
        // Reversing back through the switch zone leaves a direction set with no switch to throw.
        driver->SetSwitchAhead(nullptr);
        // Instance needs no test here: Driver() finds a driver through it alone. Going forward
        // clears the pending throw, and reversing puts back the volume's own mDirection.
        const int direction = TrainMovementScript::Instance->controls.direction;
        if (direction == 1) driver->ResetDirectionChangeValue(static_cast<int>(eDIRECTION_TO_CHANGE::None));
        if (direction == -1) driver->ResetDirectionChangeValue(static_cast<int>(props.mDirection));
      }
      break;
    // Trains and cars start the same way; the component's references decide what moves.
    case eTRIGGER_STATE::AITrainStart:
    case eTRIGGER_STATE::AICarStart:
      if (auto* ai = obj.GetComponent<TrainAIEnableOnTrigger>()) ai->OnTriggerToEnableAIMovement();
      break;
    case eTRIGGER_STATE::TrainSignalAlert:
      if (auto* signal = obj.GetComponent<TrainSignalController>()) signal->SetSignaltoRed();
      // With its box off, the volume cannot raise the alert twice.
      if (auto* box = obj.GetComponent<engine::BoxCollider>()) box->setEnabled(false);
      break;
    case eTRIGGER_STATE::TrainSignalAlertExit:
      // props and obj belong to the object being destroyed, so nothing after this line may read
      // them.
      engine::Object::Destroy(obj);
      if (driver) driver->OnSignalBroke();
      break;
    case eTRIGGER_STATE::LeftTrainStationTrigger:
      if (driver) driver->SetStationSide(true);
      break;
    case eTRIGGER_STATE::RightTrainStationTrigger:
      if (driver) driver->SetStationSide(false);
      break;
    case eTRIGGER_STATE::StaticCameraEntry:
      // Camera changes are skipped in the menu scene, on entry and on exit alike.
      if (auto* camera = obj.GetComponent<TrainStaticCamera>(); camera && driver && !InMenuScene())
        driver->OnStaticCameraEntry(camera->_staticCameraTransform.get(), props.cammode);
      break;
    case eTRIGGER_STATE::StaticCameraExit:
      if (driver && !InMenuScene()) driver->OnStaticCameraExit();
      break;
    case eTRIGGER_STATE::AICurveTrigger:
      engine::Log::Info("moveAi-----------------");
      if (auto* ai = obj.GetComponent<TrainAIEnableOnTrigger>()) ai->OnTriggerMoveAi();
      break;
  }
}

void TrainCollisionHandler::OnTriggerExit(engine::Collider& other) {
  if (!IsEngine) return;
  engine::Object& obj = other.gameObject();
  _TriggerScript = obj.GetComponent<TriggerPropertiesForTrain>();
  if (!_TriggerScript) return;
  switch (_TriggerScript->mTriggerState) {
    case eTRIGGER_STATE::StationStop:
      // Cleared if it is still this volume. When the engine has entered another platform before
      // leaving this one, the newer one is kept.
      if (_cCollider == &other) _cCollider = nullptr;
      mb_IsStationTriggered = false;
      break;
    case eTRIGGER_STATE::Horn:
      if (TrainDriver* driver = Driver()) driver->OnResetHornBool(false);
      // Each horn zone counts once.
      obj.SetActive(false);
      break;
    default:
      break;
  }
}

void TrainCollisionHandler::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  // Handled before the GamePlay test below, so the roadblock works without a running level.
  if (collision.gameObject->name() == "Menu_roadblock") {
    // The menu's decorative train stops dead at the end of its run.
    if (engine::Object* train = ParentObject(gameObject()))
      for (engine::Transform* child : train->transform().children())
        if (auto* body = child->gameObject().GetComponent<engine::Rigidbody>()) body->setIsKinematic(true);
    return;
  }
  // Outside driving (after the crash has failed the level, say) contacts are ignored.
  const TrainMovementScript* train = TrainMovementScript::Instance.get();
  // This also keeps one crash from being reported again by later contacts, once the run has left
  // GamePlay.
  if (!train || train->RunState() != eGAME_STATE::GamePlay) return;
  if (!collision.gameObject->CompareTag(_sObstacleTag)) return;
  Crash(collision);
}

void TrainCollisionHandler::Crash(const engine::Collision& collision) {
  if (TrainMovementScript* train = TrainMovementScript::Instance.get()) train->OnCollisionDisableLimits();

  // One effect per contact point, made a child of this car so that it travels along with it.
  if (_Particle)
    for (const engine::ContactPoint& contact : collision.contacts)
      engine::Object::Instantiate(*_Particle, contact.point, engine::math::Identity(), &transform());

  engine::Object& obstacle = *collision.gameObject;
  auto* body = obstacle.GetComponent<engine::Rigidbody>();
  // An obstacle without a rigid body gets one here, so that the mass can be set and physics can
  // push it.
  if (!body) body = &obstacle.AddComponent<engine::Rigidbody>();
  body->setMass(kObstacleMass);

  engine::Object& view = engine::Object::Create("LevelFailedCameraView", &transform());
  // Placed at the first contact point, or at this car's origin when the collision lists no
  // contacts.
  view.transform().setPosition(collision.contacts.empty() ? transform().position() : collision.contacts.front().point);

  lFailCall();
}

void TrainCollisionHandler::DisableCollider() {
  // Does nothing when no platform volume is noted.
  if (_cCollider) _cCollider->setEnabled(false);
}

void TrainCollisionHandler::lFailCall() {
  if (TrainDriver* driver = Driver()) driver->OnCrash();
}
