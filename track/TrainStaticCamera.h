#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/Transform.h>

// A trackside camera position, handed to the camera rig while the train passes.
class TrainStaticCamera : public engine::Component {
  ENGINE_COMPONENT(TrainStaticCamera)
 public:
  engine::Ref<engine::Transform> _staticCameraTransform;
  ENGINE_REFLECT(("_staticCameraTransform", _staticCameraTransform))
};
