/*
 * Runs a signal's change from red to green. SetSignaltoRed swings the arm, lights the red effect
 * and lets Update count; once the time is exceeded, Update stops itself and UpdateNewSignal raises
 * the arm, swaps the lights and disables the exit collider. The green light goes out a few seconds
 * later through a delayed call, while the arm stays up.
 */
#include "track/TrainSignalController.h"

#include <engine/ComponentRegistry.h>
#include <engine/Time.h>
#include <engine/physics/Collider.h>
#include <engine/tween/Tween.h>

ENGINE_REGISTER_COMPONENT(TrainSignalController);

namespace {
constexpr size_t kRedEffect = 0;
constexpr size_t kGreenEffect = 1;
constexpr float kArmSeconds = 0.5f;
constexpr float kGreenEffectSeconds = 5.0f;
// The arm is lowered for red and raised for green, whatever its start pose.
constexpr float kArmRed = 0.0f;
constexpr float kArmGreen = 90.0f;
}  // namespace

void TrainSignalController::Start() {
  ShowEffect(kRedEffect, false);
  ShowEffect(kGreenEffect, false);
  if (!mg_signalIndicator) return;
  // The angle fields set only this first pose; later moves go to kArmRed and kArmGreen.
  float angle = f_AngelRed;
  if (mCurrentSignal == e_TRAIN_SIGNAL::Green) angle = f_AngleGreen;
  if (mCurrentSignal == e_TRAIN_SIGNAL::Yellow) angle = f_AngleYellow;
  mg_signalIndicator->transform().setLocalEulerAngles({angle, 0.0f, 0.0f});
}

void TrainSignalController::SetSignaltoRed() {
  MoveArmTo(kArmRed);
  ShowEffect(kRedEffect, true);
  ShowEffect(kGreenEffect, false);
  mb_IsEnableUpdate = true;
}

void TrainSignalController::Update() {
  if (!mb_IsEnableUpdate) return;
  mf_Timer += engine::Time::deltaTime();
  if (mf_Timer <= mf_TargetTime) return;
  mCurrentSignal = e_TRAIN_SIGNAL::Green;
  mf_Timer = 0.0f;
  mb_IsEnableUpdate = false;
  UpdateNewSignal();
}

void TrainSignalController::UpdateNewSignal() {
  // Passing the signal costs nothing once it is green.
  if (_trainAlertExitCollider) _trainAlertExitCollider->setEnabled(false);
  MoveArmTo(kArmGreen);
  ShowEffect(kRedEffect, false);
  ShowEffect(kGreenEffect, true);
  // The name has to match the entry in CallMethod's table in the header.
  Invoke("disableEffect", kGreenEffectSeconds);
}

void TrainSignalController::disableEffect() { ShowEffect(kGreenEffect, false); }

void TrainSignalController::ShowEffect(size_t index, bool visible) {
  // Lets a signal do without either light, whether the list is short or a slot is empty.
  if (index < SignalEffect.size() && SignalEffect[index]) SignalEffect[index]->SetActive(visible);
}

void TrainSignalController::MoveArmTo(float angle) {
  if (!mg_signalIndicator) return;
  engine::TweenOptions options;
  options.time = kArmSeconds;
  options.ease = engine::Ease::Linear;
  options.local = true;
  engine::Tween::RotateTo(*mg_signalIndicator, {angle, 0.0f, 0.0f}, options);
}
