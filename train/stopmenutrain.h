#pragma once
#include <engine/Component.h>

// On a volume of the menu scene: brings the decorative train to a halt.
class stopmenutrain : public engine::Component {
  ENGINE_COMPONENT(stopmenutrain)
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
