#pragma once
#include <engine/Component.h>
#include <engine/Math.h>
#include <engine/Ref.h>
#include <engine/Transform.h>

#include "core/ButtonAnims.h"

// The showroom's camera: glides to the viewpoint of the shown train and turns to look at
// it; while the screen allows it, a drag moves the viewpoint around the train within limits.
class TrainSelectionCamera : public engine::Component {
  ENGINE_COMPONENT(TrainSelectionCamera)
 public:
  engine::Ref<engine::Transform> _StaticPos;
  float fHeightDamping = 3.0f;
  float rotationDamping = 3.0f;
  engine::Ref<engine::Transform> _Target;  // the viewpoint followed
  engine::Ref<engine::Transform> target;   // the point looked at
  engine::Vector3 _startTouchPoint{0.0f}, _currentTouchPoint{0.0f}, _targetStartPos{0.0f};
  bool _bIsTouch = false;
  float xLowerLimit = 0.0f, xHigherLimit = 0.0f, yLowerLimit = 0.0f, yHigherLimit = 0.0f;
  float xTouchLowerPos = 0.0f, xTouchHigherPos = 0.0f, yTouchLowerPos = 0.0f, yTouchHigherPos = 0.0f;
  engine::Ref<ButtonAnims> _FadeAnimation;
  ENGINE_REFLECT(("_StaticPos", _StaticPos), ("fHeightDamping", fHeightDamping), ("rotationDamping", rotationDamping),
                 ("_FadeAnimation", _FadeAnimation))

  // Follows viewpoint and looks at lookAt; the drag moves the viewpoint within 2 units
  // sideways of where it is now, and from 0 up to 3 units above.
  void FollowViewpoint(engine::Transform* viewpoint, engine::Transform* lookAt);

  void Start() override;
  void Update() override;

 private:
  void Drag();
  void ApplyDrag();
};
