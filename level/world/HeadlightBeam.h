#pragma once
#include <engine/Component.h>
#include <engine/Object.h>

// The beam of the player's train's headlamp, seen in the night's air: a pale cone ahead of the
// locomotive whenever its lights are on.
class HeadlightBeam : public engine::Component {
  ENGINE_COMPONENT(HeadlightBeam)
 public:
  float length = 26.0f;  // metres
  float radius = 3.2f;   // at its far end
  ENGINE_REFLECT(("length", length), ("radius", radius))

  void LateUpdate() override;
  // The beam, once the train's lamp has been found.
  engine::Object* beam() const { return beam_.get(); }

 private:
  engine::Ref<engine::Object> beam_;
  engine::Ref<engine::Component> lamp_;
};
