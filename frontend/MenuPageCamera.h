#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/tween/Ease.h>

#include "core/ButtonAnims.h"
#include "train/MenuTrainMovement.h"

// The menu's camera: on the first frame it glides from where the scene put it to the menu
// viewpoint while the screen fades in; half a second in, the decorative train sets off and the
// menu page shows.
class MenuPageCamera : public engine::Component {
  ENGINE_COMPONENT(MenuPageCamera)
 public:
  static constexpr int kCulledLayers[] = {8, 9, 10, 11};
  static constexpr float kCullDistance = 200.0f;

  float rotationDamping = 1.0f;
  float DistanceDamping = 50.0f;
  engine::Ref<engine::Transform> _SettingsTransform, _MenuposTransform, _posTransform;
  bool isStartMovement = false;
  float timer = 3.0f;
  engine::Ease _easetype = engine::Ease::Linear;
  engine::Ref<MenuTrainMovement> _scr;
  engine::Ref<ButtonAnims> _FadeAnimation;
  ENGINE_REFLECT(("_SettingsTransform", _SettingsTransform), ("_MenuposTransform", _MenuposTransform), ("timer", timer),
                 ("_easetype", _easetype), ("_scr", _scr), ("_FadeAnimation", _FadeAnimation))

  MenuPageCamera() = default;

  void Start() override;
  bool CallMethod(std::string_view method) override {
    return Dispatch<MenuPageCamera>(method,
                                    {{"OnCameraMoveAnimationFinish", &MenuPageCamera::OnCameraMoveAnimationFinish}});
  }
  void OnCameraMoveAnimationFinish();
};
