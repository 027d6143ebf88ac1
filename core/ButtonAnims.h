#pragma once
#include <vector>

#include <engine/Object.h>
#include <engine/Ref.h>

#include "core/MoveUIBase.h"
#include "core/UIAnimationForBetween.h"

// A screen page: the animated elements below it, shown and hidden together, with an
// optional dimming backdrop.
class ButtonAnims : public engine::Component {
  ENGINE_COMPONENT(ButtonAnims)
 public:
  std::vector<engine::Ref<MoveUIBase>> _buttons;
  // Elements that slide on unscaled time (they move while the game stands still under the page).
  std::vector<engine::Ref<UIAnimationForBetween>> _between;
  bool firstTime = false;
  bool blackScreen = false;
  bool mb_IsOnStart = false;
  engine::Ref<engine::Object> _blackTexture;
  ENGINE_REFLECT(("firstTime", firstTime), ("blackScreen", blackScreen), ("mb_IsOnStart", mb_IsOnStart),
                 ("_blackTexture", _blackTexture))

  ButtonAnims() = default;

  void OnEnable() override;
  void Start() override;
  bool CallMethod(std::string_view m) override {
    return Dispatch<ButtonAnims>(m, {{"CallAllAnims", &ButtonAnims::CallAllAnims}, {"ReverseAll", &ButtonAnims::ReverseAll}});
  }

  void CallAllAnims();
  void ReverseAll();

 private:
  void CollectElements();
  void SetBackdrop(bool enabled);
  // Tells a page with no elements apart from one not yet searched.
  bool collected_ = false;
};
