#pragma once
#include <engine/Component.h>

// Shows on its text how many platforms the level still has to stop at.
class StationsLeftText : public engine::Component {
  ENGINE_COMPONENT(StationsLeftText)
 public:
  void Update() override;
};
