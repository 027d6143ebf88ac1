#pragma once
#include <memory>
#include <string_view>

#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/render/Sprite.h>

#include "services/bridge/CallMethod.h"

// The language panel: one button per language column under Board, the chosen one
// highlighted; it is a closable page on the back-key page stack.
class LanguageSelection : public engine::Component {
  ENGINE_COMPONENT(LanguageSelection)
 public:
  engine::Ref<engine::Transform> Board;
  std::shared_ptr<engine::Sprite> normaltx, hilighttx;
  ENGINE_REFLECT(("Board", Board), ("normaltx", normaltx), ("hilighttx", hilighttx))

  // This panel's entry on the page stack.
  std::shared_ptr<::CallMethod> callMethod;

  LanguageSelection() = default;

  void OnLanguageSelect(int indx);
  void OnCloseClick();

  // Scene bindings: "OnCloseClick", and "OnLanguageSelect" followed by the button's index
  // ("OnLanguageSelect2").
  bool CallMethod(std::string_view method) override;

  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Highlight();
};
