#pragma once
#include <optional>
#include <string_view>

namespace engine {

class FieldVisitor;

// Easing curves: the standard equations, plus spring (overshoots and settles on the
// target) and punch (kicks towards the target and settles back at the start).
enum class Ease {
  Linear, Spring, Punch,
  EaseInQuad, EaseOutQuad, EaseInOutQuad,
  EaseInCubic, EaseOutCubic, EaseInOutCubic,
  EaseInQuart, EaseOutQuart, EaseInOutQuart,
  EaseInQuint, EaseOutQuint, EaseInOutQuint,
  EaseInSine, EaseOutSine, EaseInOutSine,
  EaseInExpo, EaseOutExpo, EaseInOutExpo,
  EaseInCirc, EaseOutCirc, EaseInOutCirc,
  EaseInBack, EaseOutBack, EaseInOutBack,
  EaseInBounce, EaseOutBounce, EaseInOutBounce,
  EaseInElastic, EaseOutElastic, EaseInOutElastic,
};

// The eased progress for t in [0, 1]: 0 at t = 0 and 1 at t = 1 (punch: 0 at both ends).
float Evaluate(Ease ease, float t);
// "linear", "easeOutBack", "spring", ... (case-insensitive); nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);
// Component fields of easing type appear in scene documents by name ("easeOutBack").
void Field(FieldVisitor& v, std::string_view name, Ease& ease);

}  // namespace engine
