#pragma once
#include <engine/Object.h>
#include <engine/tween/Ease.h>
#include <engine/tween/Tween.h>

// One animated element of a page: slides in from an offset, pops, pulses, fades or moves
// to a position when shown, and slides (or fades) out when hidden.
class MoveUIBase : public engine::Component {
  ENGINE_COMPONENT(MoveUIBase)
 public:
  bool xDir = false, yDir = false, left = false, up = false, scale = false, popup = false, directPlay = false;
  float distance = 0.0f;
  float time = 0.0f;
  float delay = 0.0f;
  float revdelay = 0.0f;
  float alphaVal = 0.0f;
  float _val = 0.0f;
  engine::Ease effectType = engine::Ease::Linear;
  engine::LoopType loopType = engine::LoopType::None;
  int addValue = 0;
  engine::Vector3 _pos{0.0f};
  bool alphaFade = false, withReverse = false, moveToPos = false, IsText = false;
  engine::Color _textColor{1.0f, 1.0f, 1.0f, 1.0f};
  ENGINE_REFLECT(("xDir", xDir), ("yDir", yDir), ("left", left), ("up", up), ("scale", scale), ("popup", popup),
                 ("directPlay", directPlay), ("distance", distance), ("time", time), ("delay", delay),
                 ("revdelay", revdelay), ("alphaVal", alphaVal), ("_val", _val), ("effectType", effectType),
                 ("loopType", loopType), ("addValue", addValue), ("_pos", _pos), ("alphaFade", alphaFade),
                 ("withReverse", withReverse), ("moveToPos", moveToPos), ("IsText", IsText), ("_textColor", _textColor))

  void Awake() override;
  bool CallMethod(std::string_view m) override {
    return Dispatch<MoveUIBase>(
        m, {{"CallStart", &MoveUIBase::CallStart}, {"Reverse", &MoveUIBase::Reverse}, {"Call", &MoveUIBase::Call},
            {"CallWithReverse", &MoveUIBase::CallWithReverse}});
  }

  // Show, hide, slide back to rest, slide to rest and hide after time + 1 s.
  void CallStart();
  void Reverse();
  void Call();
  void CallWithReverse();

 private:
  engine::TweenOptions Options(float seconds, float after, bool looped) const;
  void SetAlpha(float alpha);
  // Enabled again for a fade that an earlier one left invisible and disabled.
  void ShowGraphic();
  // Below one step of an 8-bit colour channel: nothing shows.
  static constexpr float kInvisibleAlpha = 1.0f / 255.0f;
};
