/*
 * Holds one signal post's level data next to its run-time state. The light objects, arm angles and
 * waiting time are reflected, while mf_Timer and mb_IsEnableUpdate are left out of the reflected
 * list and begin each instance at 0 and false. Start and Update override the component's hooks;
 * the remaining public methods are ordinary calls.
 */
#pragma once
#include <vector>

#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/physics/Collider.h>

#include "core/GameEnums.h"

// A signal post: turns red as the train approaches, stays red for mf_TargetTime seconds,
// then turns green for good.
class TrainSignalController : public engine::Component {
  ENGINE_COMPONENT(TrainSignalController)
 public:
  engine::Ref<engine::Object> mg_signalIndicator;
  e_TRAIN_SIGNAL mCurrentSignal = e_TRAIN_SIGNAL::Red;
  float mf_Timer = 0.0f;
  float mf_TargetTime = 100.0f;
  bool mb_IsEnableUpdate = false;
  // [0] red light, [1] green light.
  std::vector<engine::Ref<engine::Object>> SignalEffect;
  float f_AngelRed = 0.0f;
  float f_AngleGreen = 90.0f;
  float f_AngleYellow = 45.0f;
  engine::Ref<engine::Collider> _trainAlertExitCollider;
  ENGINE_REFLECT(("mg_signalIndicator", mg_signalIndicator), ("mCurrentSignal", mCurrentSignal),
                 ("mf_TargetTime", mf_TargetTime), ("SignalEffect", SignalEffect), ("f_AngelRed", f_AngelRed),
                 ("f_AngleGreen", f_AngleGreen), ("f_AngleYellow", f_AngleYellow),
                 ("_trainAlertExitCollider", _trainAlertExitCollider))

  void Start() override;
  void Update() override;
  void SetSignaltoRed();
  void UpdateNewSignal();
  void disableEffect();
  bool CallMethod(std::string_view m) override {
    // Only names listed in this table can be dispatched by text, so renaming disableEffect means
    // changing the string and whatever passes it as well.
    return Dispatch<TrainSignalController>(m, {{"disableEffect", &TrainSignalController::disableEffect}});
  }

 private:
  void ShowEffect(size_t index, bool visible);
  void MoveArmTo(float angle);
};
