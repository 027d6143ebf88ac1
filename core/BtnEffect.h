#pragma once
#include <engine/Object.h>

// A button that draws the eye: its colour, or else its x and y scale, swings to a target
// and back until switched off.
class BtnEffect : public engine::Component {
  ENGINE_COMPONENT(BtnEffect)
 public:
  float mf_size = 0.0025f;
  bool mb_colorEffect = false;
  bool mb_IsStartOnAwake = false;
  float mf_SpeedOfAnimation = 1.0f;
  engine::Color _color{0.0f, 1.0f, 1.0f, 1.0f};
  float mf_delay = 0.0f;
  ENGINE_REFLECT(("mf_size", mf_size), ("mb_colorEffect", mb_colorEffect), ("mb_IsStartOnAwake", mb_IsStartOnAwake),
                 ("mf_SpeedOfAnimation", mf_SpeedOfAnimation), ("_color", _color), ("mf_delay", mf_delay))

  void Start() override;
  bool CallMethod(std::string_view m) override {
    return Dispatch<BtnEffect>(m, {{"BtnEffectOn", &BtnEffect::BtnEffectOn}, {"BtnEffectOff", &BtnEffect::BtnEffectOff}});
  }

  void BtnEffectOn();
  void BtnEffectOff();
};
