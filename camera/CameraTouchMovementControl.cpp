/*
 * Places the camera each frame either on a fixed anchor or in an orbit around a target steered by
 * touch. In FreeHand mode Update runs ReadTouches, Turn and Zoom in that order: the first sets the
 * touch flags the other two act on, and the resulting field of view then goes to the engine
 * camera. Offsets and zoom carry over between frames, so movement fades out after the fingers
 * lift. OnChangeCameraButtonClick reads eCAMERAMODE, so the mode must be set before the call.
 */
#include "camera/CameraTouchMovementControl.h"

#include <engine/ComponentRegistry.h>
#include <engine/input/Input.h>
#include <engine/render/Camera.h>
#include <engine/render/Screen.h>

#include <algorithm>
#include <cmath>

#include "core/RunState.h"

ENGINE_REGISTER_COMPONENT(CameraTouchMovementControl);
RAILRUN_RUN_STATE(Scene, CameraTouchMovementControl::Instance);

namespace {
constexpr float kFixedViewFieldOfView = 60.0f;
constexpr float kKeyStep = 0.1f;
}  // namespace

void CameraTouchMovementControl::Start() {
  Instance = this;
  if (const auto* camera = GetComponent<engine::Camera>()) fieldOfView = camera->fieldOfView;
  eulerAngle = transform().eulerAngles();
  const int width = engine::Screen::width();
  // Measured once here, in whole pixels: a width of 1920 gives a band from 480 to 1440, and InBand
  // excludes both edges.
  touchLeftLimit = static_cast<float>(width / 4);
  touchRightLimit = static_cast<float>(width - width / 4);
  target = _tFreeHandPos;
}

void CameraTouchMovementControl::OnDestroy() {
  // A newer camera may already have taken over Instance; clearing it unconditionally would drop
  // that one.
  if (Instance.get() == this) Instance = nullptr;
}

void CameraTouchMovementControl::OnChangeCameraButtonClick() {
  switch (eCAMERAMODE) {
    case CAMERA_MODE::StationView:
      target = _tStationView;
      break;
    case CAMERA_MODE::DriverView:
      target = _tDriverView;
      break;
    case CAMERA_MODE::FreeHand:
      target = _tFreeHandPos;
      if (engine::Transform* t = target.get()) transform().SetPositionAndRotation(t->position(), t->rotation());
      fieldOfView = kFixedViewFieldOfView;
      if (auto* camera = GetComponent<engine::Camera>()) camera->fieldOfView = fieldOfView;
      break;
  }
}

void CameraTouchMovementControl::Update() {
  auto* camera = GetComponent<engine::Camera>();
  // Fixed views are copied every frame, so the camera stays on an anchor that moves.
  if (eCAMERAMODE != CAMERA_MODE::FreeHand) {
    if (engine::Transform* t = target.get()) transform().SetPositionAndRotation(t->position(), t->rotation());
    if (camera) camera->fieldOfView = kFixedViewFieldOfView;
    return;
  }
  ReadTouches();
  Turn();
  Zoom();
  if (camera) camera->fieldOfView = fieldOfView;
  if (engine::Transform* t = target.get()) {
    if (engine::Input::GetKey(engine::Key::W))
      t->setPosition(t->position() + engine::Vector3(0, 0, kKeyStep));
    else if (engine::Input::GetKey(engine::Key::S))
      t->setPosition(t->position() - engine::Vector3(0, 0, kKeyStep));
  }
}

void CameraTouchMovementControl::ReadTouches() {
  const int count = engine::Input::touchCount();
  if (count == 1) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    // Leaving the band ends the drag; coming back does not resume it, since only a touch that
    // begins inside the band sets the flag.
    if (!InBand(touch.position.x)) {
      isSingleTouchEnabled = false;
    } else if (touch.phase == engine::TouchPhase::Began) {
      isSingleTouchEnabled = true;
      initialPos = engine::Vector3(touch.position, 0.0f);
    } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
      isSingleTouchEnabled = false;
    }
    return;
  }
  isSingleTouchEnabled = false;
  isMultiTouchEnabled =
      count == 2 && InBand(engine::Input::GetTouch(0).position.x) && InBand(engine::Input::GetTouch(1).position.x);
}

void CameraTouchMovementControl::Turn() {
  if (isSingleTouchEnabled && engine::Input::touchCount() == 1) {
    const engine::Vector2 pointer = engine::Input::GetTouch(0).position;
    xDiff = pointer.x - initialPos.x;
    yDiff = pointer.y - initialPos.y;
    // Moving the reference point makes the next difference cover one frame of movement, not the
    // whole drag.
    initialPos = engine::Vector3(pointer, 0.0f);
    // The offset is replaced, not summed: a 20 pixel move at response 0.1 gives 2, and the damping
    // below leaves 1.9 degrees for this frame.
    if (std::abs(xDiff) > 0.01f) xOffset = xDiff * response;
    if (std::abs(yDiff) > 0.01f) yOffset = yDiff * response;
  }
  // The turn goes on after the finger lifts and dies out.
  xOffset *= 0.95f;
  yOffset *= 0.9f;
  eulerAngle = transform().eulerAngles();
  eulerAngle.y += xOffset;
  eulerAngle.x = std::clamp(eulerAngle.x - yOffset, yMinLimit, yMaxLimit);
  transform().setEulerAngles(eulerAngle);
  if (engine::Transform* t = target.get())
    transform().setPosition(t->position() + transform().rotation() * engine::Vector3(0, 0, -distance));
  // This must follow the move, because it aims from the new position. The next Turn starts from
  // the angles it leaves.
  if (engine::Transform* look = _tDriverView.get()) transform().LookAt(look->position());
}

void CameraTouchMovementControl::Zoom() {
  if (isMultiTouchEnabled && engine::Input::touchCount() == 2) {
    const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
    const float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    // Positive when the fingers close in, which widens the view: from 200 to 180 pixels apart
    // gives 20, scaled to 2 and damped to 1.8 degrees.
    diffInMag = before - glm::distance(a.position, b.position);
    if (std::abs(diffInMag) > 0.001f) diffInMag *= zoomResponse;
  }
  diffInMag *= 0.9f;
  fieldOfView = std::clamp(fieldOfView + diffInMag, zoomMinimum, zoomMaximum);
}
