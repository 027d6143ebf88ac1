/*
 * Eases the camera towards a viewpoint each frame while turning it to face the target. A drag
 * shifts the viewpoint's local position rather than the camera, which catches up over the next
 * frames. FollowViewpoint supplies both points and centres the drag limits, and Start turns the
 * screen size into the area where drags count.
 */
#include "frontend/TrainSelectionCamera.h"

#include <engine/ComponentRegistry.h>
#include <engine/Time.h>
#include <engine/input/Input.h>
#include <engine/render/Screen.h>

#include <algorithm>

#include "core/GlobalVariables.h"
#include "frontend/TrainSelectionHandler.h"

ENGINE_REGISTER_COMPONENT(TrainSelectionCamera);

namespace {
constexpr float kPixelsPerUnit = 50.0f;
constexpr float kSideways = 2.0f, kUp = 3.0f;
}  // namespace

void TrainSelectionCamera::FollowViewpoint(engine::Transform* viewpoint, engine::Transform* lookAt) {
  _Target = viewpoint;
  target = lookAt;
  // Without a viewpoint the old limits stay, and Update falls back to _StaticPos.
  if (!viewpoint) return;
  _targetStartPos = viewpoint->localPosition();
  // A viewpoint at x 5, y 2 may slide from 3 to 7 and move between heights 0 and 5; the floor is
  // local height 0, not the starting height.
  xLowerLimit = _targetStartPos.x - kSideways;
  xHigherLimit = _targetStartPos.x + kSideways;
  yLowerLimit = 0.0f;
  yHigherLimit = _targetStartPos.y + kUp;
}

void TrainSelectionCamera::Start() {
  if (ButtonAnims* fade = _FadeAnimation.get()) fade->CallAllAnims();
  const auto w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  xTouchLowerPos = w * 0.125f;
  xTouchHigherPos = w * 0.875f;
  yTouchLowerPos = h * 0.1f;
  yTouchHigherPos = h * 0.9f;
}

void TrainSelectionCamera::Update() {
  engine::Transform* viewpoint = _Target ? _Target.get() : _StaticPos.get();
  const float dt = engine::Time::deltaTime();
  if (engine::Transform* look = target.get()) {
    const engine::Vector3 towards = look->position() - transform().position();
    // Two points in the same place give no direction, so the rotation is kept.
    if (glm::length(towards) > 1e-4f)
      transform().setRotation(
          engine::math::Slerp(transform().rotation(), engine::math::LookRotation(towards), dt * rotationDamping));
  }
  // The clamp stops a long frame from overshooting: 0.5 s times 3 would be 1.5, and becomes 1,
  // right on the viewpoint.
  if (viewpoint)
    transform().setPosition(
        glm::mix(transform().position(), viewpoint->position(), std::clamp(dt * fHeightDamping, 0.0f, 1.0f)));
  const TrainSelectionHandler* screen = TrainSelectionHandler::Instance.get();
  if (screen && screen->mb_IsCameraRotationEnable && GlobalVariables::mMenuState == eMENU_STATE::TrainSelection) Drag();
}

void TrainSelectionCamera::Drag() {
  if (engine::Input::touchCount() == 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  const engine::Vector3 at(touch.position, 0.0f);
  if (touch.phase == engine::TouchPhase::Began && !_bIsTouch) {
    _bIsTouch = true;
    _startTouchPoint = at;
    return;
  }
  if (!_bIsTouch) return;
  if (touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary) {
    _currentTouchPoint = at;
    ApplyDrag();
  } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
    _bIsTouch = false;
    _currentTouchPoint = at;
    ApplyDrag();
  }
}

void TrainSelectionCamera::ApplyDrag() {
  engine::Transform* viewpoint = _Target.get();
  if (!viewpoint) return;
  // The start point moves along with the finger, so a drag that leaves the area makes one last
  // step and then does nothing until a new touch.
  const bool inArea = _startTouchPoint.x >= xTouchLowerPos && _startTouchPoint.x <= xTouchHigherPos &&
                      _startTouchPoint.y >= yTouchLowerPos && _startTouchPoint.y <= yTouchHigherPos;
  if (!inArea) return;
  // 100 pixels to the right move the viewpoint by 2 units.
  _targetStartPos.x = std::clamp(_targetStartPos.x + (_currentTouchPoint.x - _startTouchPoint.x) / kPixelsPerUnit,
                                 xLowerLimit, xHigherLimit);
  _targetStartPos.y = std::clamp(_targetStartPos.y - (_currentTouchPoint.y - _startTouchPoint.y) / kPixelsPerUnit,
                                 yLowerLimit, yHigherLimit);
  viewpoint->setLocalPosition(_targetStartPos);
  _startTouchPoint = _currentTouchPoint;
}
