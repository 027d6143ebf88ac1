/*
 * Holds the settings and named operations of an entrance tween. _val ties the operations together:
 * CallStart stores the rest coordinate there, and the later slides in and out read it.
 */
#pragma once
#include <engine/Object.h>
#include <engine/tween/Ease.h>
#include <engine/tween/Tween.h>

// A popup element that slides in on unscaled time, so it moves while the game is paused.
class UIAnimationForBetween : public engine::Component {
  ENGINE_COMPONENT(UIAnimationForBetween)
 public:
  bool xDir = false, yDir = false, left = false, up = false, scale = false, directPlay = false;
  float distance = 0.0f;
  // Seconds for a slide or scale; CallStart turns 0 into 1.
  float time = 0.0f;
  float delay = 0.0f;
  // With neither xDir nor yDir set, this keeps its configured value, and Animate adds it to the x
  // and y scale.
  float _val = 0.0f;
  engine::Ease effectType = engine::Ease::Linear;
  engine::LoopType loopType = engine::LoopType::None;
  // Starting offset in whole world units; 0 becomes 1 in CallStart, so a slide has a distance to
  // cover.
  int addValue = 0;
  bool alphaFade = false;
  ENGINE_REFLECT(("xDir", xDir), ("yDir", yDir), ("left", left), ("up", up), ("scale", scale),
                 ("directPlay", directPlay), ("distance", distance), ("time", time), ("delay", delay), ("_val", _val),
                 ("effectType", effectType), ("loopType", loopType), ("addValue", addValue), ("alphaFade", alphaFade))

  void Start() override;
  bool CallMethod(std::string_view m) override {
    return Dispatch<UIAnimationForBetween>(m, {{"CallStart", &UIAnimationForBetween::CallStart},
                                               {"Animate", &UIAnimationForBetween::Animate},
                                               {"ReverseAnimate", &UIAnimationForBetween::ReverseAnimate}});
  }

  // Offset from the rest position and show.
  void CallStart();
  void Animate();
  // Starts without the delay and leaves scale and alpha alone.
  void ReverseAnimate();

 private:
  engine::TweenOptions Options(float after, bool unscaled) const;
};
