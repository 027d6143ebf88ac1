/*
 * Start launches the fade and the camera tweens, then schedules by name the step that enables the
 * train and calls the menu handler; a reference that is not set skips just its own part.
 */
#include "frontend/MenuPageCamera.h"

#include <engine/ComponentRegistry.h>
#include <engine/render/Camera.h>
#include <engine/tween/Tween.h>

#include "frontend/MenuPageHandler.h"

ENGINE_REGISTER_COMPONENT(MenuPageCamera);

void MenuPageCamera::Start() {
  if (auto* camera = GetComponent<engine::Camera>()) {
    // Clears the whole array first, so only the layers in kCulledLayers end up with a distance of
    // 200.
    camera->layerCullDistances.fill(0.0f);
    for (int layer : kCulledLayers) camera->layerCullDistances[static_cast<size_t>(layer)] = kCullDistance;
  }
  if (ButtonAnims* fade = _FadeAnimation.get()) fade->CallAllAnims();
  _posTransform = _MenuposTransform;
  if (engine::Transform* to = _posTransform.get()) {
    // Shared by both tweens, so position and rotation take the same time.
    engine::TweenOptions move;
    move.time = timer;
    move.ease = _easetype;
    engine::Tween::MoveTo(gameObject(), to->position(), move);
    engine::Tween::RotateTo(gameObject(), to->eulerAngles(), move);
  }
  // Not when the move ends: the menu comes while the camera still glides.
  Invoke("OnCameraMoveAnimationFinish", 0.5f);
}

void MenuPageCamera::OnCameraMoveAnimationFinish() {
  isStartMovement = true;
  if (MenuTrainMovement* train = _scr.get()) train->setEnabled(true);
  if (MenuPageHandler* menu = MenuPageHandler::Instance.get()) menu->setToMenuPage();
}
