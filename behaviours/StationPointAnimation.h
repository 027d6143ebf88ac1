#pragma once
#include <engine/Component.h>
#include <engine/Math.h>

// A marker that pulses between its own colour and _ToColor, for ever.
class StationPointAnimation : public engine::Component {
  ENGINE_COMPONENT(StationPointAnimation)
 public:
  engine::Color _ToColor{1, 1, 1, 1};
  float _Time = 1.0f;
  ENGINE_REFLECT(("_ToColor", _ToColor), ("_Time", _Time))

  void Start() override;
};
