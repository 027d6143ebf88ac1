#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/ui/Button.h>

// Makes a share button pressable exactly while this component is enabled.
class CheckShareBtnStates : public engine::Component {
  ENGINE_COMPONENT(CheckShareBtnStates)
 public:
  engine::Ref<engine::Button> btnui;
  ENGINE_REFLECT(("btnui", btnui))

  void OnEnable() override;
  void OnDisable() override;
};
