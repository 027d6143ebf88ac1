/*
 * Moves the run between its numbered camera views and the trackside views, keeping the run's view
 * tag, the global camera mode and the rig in step. EnterStatic remembers the current tag and hands
 * the camera to a fixed or long view; ExitStatic restores that tag through SetByTag, so it relies
 * on EnterStatic having run. The flag set between them keeps Next from changing the view.
 */
#include "level/run/RunCameras.h"

#include <optional>

#include "camera/CameraSmoothFollowWithRotation.h"
#include "camera/SmoothFollowCs.h"
#include "core/GlobalVariables.h"
#include "level/run/GamePlayManager.h"

namespace {
// The camera mode a view tag stands for; other tags leave the mode alone.
std::optional<e_CAMERA_MODE> ModeForTag(int tag) {
  switch (tag) {
    case 0: return e_CAMERA_MODE::FreeHandView;
    case 1: return e_CAMERA_MODE::DriverView;
    case 2: return e_CAMERA_MODE::StationView;
    case 3: return e_CAMERA_MODE::TrainFullView;
    case 10: return e_CAMERA_MODE::CrashView;
    default: return std::nullopt;
  }
}

CameraSmoothFollowWithRotation* Rig() { return CameraSmoothFollowWithRotation::Instance.get(); }
}  // namespace

void RunCameras::Next() {
  if (run_.isStaticCamera) return;
  // Views go 0, 1, 2, 3 and back to 0; the crash view, 10, also leads to 0.
  SetByTag(run_.iCameraCurrentView >= 3 ? 0 : run_.iCameraCurrentView + 1);
}

void RunCameras::SetByTag(int tag) {
  run_.iCameraCurrentView = tag;
  if (auto mode = ModeForTag(tag)) GlobalVariables::mCameraMode = *mode;
  if (auto* rig = Rig()) rig->SetTargetForCameraToFollow();
}

void RunCameras::EnterStatic(engine::Transform* view, e_CAMERA_MODE mode) {
  run_.isStaticCamera = true;
  run_.cameraOldTag = run_.iCameraCurrentView;
  auto* rig = Rig();
  if (!rig) return;
  switch (mode) {
    case e_CAMERA_MODE::BridgeView_2:
    case e_CAMERA_MODE::BridgeView_3:
      rig->SetCameraToStatic(view, mode);
      break;
    case e_CAMERA_MODE::SmoothFollow1:
    case e_CAMERA_MODE::smoothfollow2:
    case e_CAMERA_MODE::smoothfollow3:
    case e_CAMERA_MODE::smoothfollow4:
    case e_CAMERA_MODE::smoothfollow5:
    case e_CAMERA_MODE::smoothfollow6:
      // The long views take the camera over from the rig until the exit volume.
      rig->setEnabled(false);
      // Long views count from 1 by their distance from SmoothFollow1, so smoothfollow3 gives 3 as
      // long as the enumerators stay consecutive; 0 means none.
      if (auto* longView = rig->GetComponent<SmoothFollowCs>())
        longView->Islongview = static_cast<int>(mode) - static_cast<int>(e_CAMERA_MODE::SmoothFollow1) + 1;
      break;
    default:
      rig->SetCameraToStatic(view, view ? e_CAMERA_MODE::BridgeView_1 : e_CAMERA_MODE::DriverView);
      break;
  }
}

void RunCameras::ExitStatic() {
  auto* rig = Rig();
  if (auto* longView = rig ? rig->GetComponent<SmoothFollowCs>() : nullptr) {
    // View 4 ends at once; another one, say 2, becomes 4 and has OnStaticCameraExit called a
    // second later.
    if (longView->Islongview == 4) longView->Islongview = 0;
    if (longView->Islongview != 0) {
      longView->Islongview = 4;
      run_.Invoke("OnStaticCameraExit", 1.0f);
    }
  }
  if (rig) rig->setEnabled(true);
  run_.isStaticCamera = false;
  run_.iCameraCurrentView = run_.cameraOldTag;
  SetByTag(run_.cameraOldTag);
}
