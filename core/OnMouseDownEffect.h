#pragma once
#include <engine/Object.h>
#include <engine/ui/ColliderPressHandler.h>

// A 3D button's press feedback: pops its scale, alpha or height back from a smaller value.
class OnMouseDownEffect : public engine::Component, public engine::ColliderPressHandler {
  ENGINE_COMPONENT(OnMouseDownEffect)
 public:
  bool tweenExist = false;
  bool scale = false, fade = false, posY = false;
  ENGINE_REFLECT(("tweenExist", tweenExist), ("scale", scale), ("fade", fade), ("posY", posY))

  // The press on this object's collider (delivered by the engine's UI system).
  void OnMouseDown() override;
};
