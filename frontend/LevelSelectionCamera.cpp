/*
 * Scrolls the level map in two stages. Update turns the drag or its fling into movement of the
 * anchor and copies the anchor's position to newpos; LateUpdate then eases the camera and its zoom
 * towards their targets. Outside the Levels state Update leaves newpos alone, so a focus set by
 * ChangeCameraToSelected can hold.
 */
#include "frontend/LevelSelectionCamera.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/Time.h>
#include <engine/input/Input.h>
#include <engine/render/Camera.h>
#include <engine/render/Screen.h>

#include <algorithm>
#include <cmath>

#include "frontend/LevelSelectionHandler.h"

ENGINE_REGISTER_COMPONENT(LevelSelectionCamera);

namespace {
// World units per pixel, doubled when applied: dragging 100 pixels to the left gives an offset of
// 0.53 and moves the anchor 1.06 to the right.
constexpr float kDragScale = 0.0053f;
constexpr float kInertia = 0.9f;
constexpr float kFocusSize = 4.0f, kNormalSize = 5.0f;

// The clamp keeps a long frame from overshooting: at rate 10, 0.02 seconds covers a fifth of the
// way and 0.1 or more lands on the target.
float Ease(float rate) { return std::clamp(engine::Time::deltaTime() * rate, 0.0f, 1.0f); }
}  // namespace

void LevelSelectionCamera::Start() { newpos = transform().position(); }

void LevelSelectionCamera::ChangeCameraToSelected(float xPos, float yPos) {
  isMovementAvaliable = false;
  transformPos = newpos;
  newFieldOfView = kFocusSize;
  newpos = engine::Vector3(xPos + 3.0f, yPos, newpos.z);
}

void LevelSelectionCamera::ShowAt(float xPos) {
  engine::Object* anchor = dragObj.get();
  if (!anchor) return;
  engine::Vector3 p = anchor->transform().position();
  p.x = std::clamp(xPos, LeftLimit, RightLimit);
  anchor->transform().setPosition(p);
  newpos = p;
  const engine::Vector3 here = transform().position();
  transform().setPosition({p.x, p.y, here.z});
}

void LevelSelectionCamera::ChangeCameraToNormalMode() {
  isMovementAvaliable = true;
  newFieldOfView = kNormalSize;
  newpos = transformPos;
}

void LevelSelectionCamera::Update() {
  const LevelSelectionHandler* map = LevelSelectionHandler::Instance.get();
  if (!map || map->mPopUpState != e_POPUP_STATE::Levels) {
    offset = 0.0f;
    onpress = false;
    return;
  }
  const int height = engine::Screen::height();
  if (engine::Input::screenPressedThisFrame()) {
    const float y = engine::Input::pressPosition().y;
    // Presses in the top and bottom tenth start no drag: on a height of 720, y must lie between 72
    // and 648.
    if (y > static_cast<float>(height / 10) && y < static_cast<float>(height - height / 10)) {
      initx = engine::Input::pressPosition().x;
      onpress = true;
    }
  }
  if (!engine::Input::screenHeld()) onpress = false;
  if (onpress) {
    const float x = engine::Input::pointerPosition().x;
    ydiff = initx - x;
    initx = x;
    offset = ydiff * kDragScale;
    isMoving = std::abs(ydiff) >= 0.1f;
  } else {
    offset *= kInertia;
  }
  engine::Object* anchor = dragObj.get();
  if (!anchor) return;
  engine::Transform& t = anchor->transform();
  engine::Vector3 p = t.position();
  p.x += offset * 2.0f;
  p.y += (1.0f - p.y) * Ease(5.0f);
  // The anchor may pass a limit and is drawn back by a share of the excess each frame.
  if (p.x >= RightLimit) p.x += (RightLimit - p.x) * Ease(10.0f);
  if (p.x <= LeftLimit) p.x += (LeftLimit - p.x) * Ease(10.0f);
  t.setPosition(p);
  newpos = p;
}

void LevelSelectionCamera::LateUpdate() {
  engine::Vector3 p = transform().position();
  // The camera keeps its own distance from the map.
  const engine::Vector3 wanted(newpos.x, newpos.y, p.z);
  transform().setPosition(glm::mix(p, wanted, Ease(positionDamping)));
  if (auto* camera = GetComponent<engine::Camera>())
    camera->orthographicSize += (newFieldOfView - camera->orthographicSize) * Ease(fieldOfViewDamping);
}
