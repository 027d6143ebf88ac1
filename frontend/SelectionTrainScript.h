#pragma once
#include <engine/Component.h>
#include <engine/Math.h>
#include <engine/Ref.h>
#include <engine/Transform.h>

// One train of the showroom: where the camera looks at it from and what it looks at, the
// turntable angle it is shown at, and its rest pose and viewpoint as the scene made them.
class SelectionTrainScript : public engine::Component {
  ENGINE_COMPONENT(SelectionTrainScript)
 public:
  engine::Quaternion _startRotation{1, 0, 0, 0};
  engine::Vector3 _startPos{0.0f};
  int mi_TrainId = 1;
  float mf_AngleForTrain = 0.0f;
  engine::Ref<engine::Transform> TrainFrontViewCameraPos, TrainEngineTarget;
  ENGINE_REFLECT(("mi_TrainId", mi_TrainId), ("mf_AngleForTrain", mf_AngleForTrain),
                 ("TrainFrontViewCameraPos", TrainFrontViewCameraPos), ("TrainEngineTarget", TrainEngineTarget))

  void Awake() override;
};
