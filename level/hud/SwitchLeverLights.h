#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/ui/Image.h>

#include "core/GameEnums.h"

class GamePlayManager;

// The head-up display's switch lever tells the driver about the switch ahead: the arrow of
// the way the route needs blinks while the switch is still set straight on, and stays lit
// (with the handle) once it is set that way; with no switch to throw both arrows rest dim.
// Its sides are the driver's: mirrored while reversing, as the driver looks back.
class SwitchLeverLights : public engine::Component {
  ENGINE_COMPONENT(SwitchLeverLights)
 public:
  engine::Ref<engine::Image> leftArrow, rightArrow, handle;
  ENGINE_REFLECT(("leftArrow", leftArrow), ("rightArrow", rightArrow), ("handle", handle))

  // What the lever shows: the way the route needs at the armed switch (None: no switch to
  // throw) and the way that switch is set (None: straight on).
  struct Shown {
    eDIRECTION_TO_CHANGE needed = eDIRECTION_TO_CHANGE::None;
    eDIRECTION_TO_CHANGE set = eDIRECTION_TO_CHANGE::None;
  };
  static Shown Read(const GamePlayManager& run);

  void Start() override;
  void Update() override;

 private:
  engine::Color restArrow_, restHandle_;
  float blink_ = 0.0f;
};
