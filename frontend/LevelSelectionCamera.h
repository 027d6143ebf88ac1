#pragma once
#include <engine/Component.h>
#include <engine/Math.h>
#include <engine/Ref.h>

// The level map's orthographic camera: a horizontal drag (or its fling) moves an anchor
// between the map's limits and the camera follows it; only while the map itself is up.
class LevelSelectionCamera : public engine::Component {
  ENGINE_COMPONENT(LevelSelectionCamera)
 public:
  bool isMovementAvaliable = true;
  engine::Vector3 newpos{0.0f};
  engine::Vector3 transformPos{0.0f};
  float positionDamping = 2.0f;
  float newFieldOfView = 4.0f;
  float fieldOfViewDamping = 2.0f;
  engine::Ref<engine::Object> dragObj;
  float RightLimit = 0.0f, LeftLimit = 0.0f;
  float initx = 0.0f, ydiff = 0.0f, offset = 0.0f;
  bool onpress = false, isMoving = false;
  ENGINE_REFLECT(("positionDamping", positionDamping), ("newFieldOfView", newFieldOfView),
                 ("fieldOfViewDamping", fieldOfViewDamping), ("dragObj", dragObj), ("RightLimit", RightLimit),
                 ("LeftLimit", LeftLimit))

  // Focus on a point of the map, and back.
  void ChangeCameraToSelected(float xPos, float yPos);
  void ChangeCameraToNormalMode();
  // Opens the map over this point (held between the limits) at once, without a slide.
  void ShowAt(float xPos);

  void Start() override;
  void Update() override;
  void LateUpdate() override;
};
