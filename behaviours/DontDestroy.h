#pragma once
#include <engine/Component.h>

// Keeps its (root) object through scene changes.
class DontDestroy : public engine::Component {
  ENGINE_COMPONENT(DontDestroy)
 public:
  void Awake() override;
};
