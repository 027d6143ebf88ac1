#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/ui/Text.h>

// Shows the time driven so far, counting up while the level is being played.
class TimerForLevels : public engine::Component {
  ENGINE_COMPONENT(TimerForLevels)
 public:
  engine::Ref<engine::Text> _text;
  float mf_TimerVal = 0.0f;
  int sec = 0, min = 0;
  ENGINE_REFLECT(("_text", _text))

  void Update() override;
};
