#pragma once
#include <vector>

#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/Ref.h>

#include "core/GameEnums.h"

// A level-crossing gate whose booms come down as the train sounds its way in.
class OnTriggerFunctionalities : public engine::Component {
  ENGINE_COMPONENT(OnTriggerFunctionalities)
 public:
  eTRIGGER_STATE mTriggerState = eTRIGGER_STATE::None;
  // Booms 0 and 1 move.
  std::vector<engine::Ref<engine::Object>> _GateBooms;
  ENGINE_REFLECT(("mTriggerState", mTriggerState), ("_GateBooms", _GateBooms))

  // Lowers both booms.
  void OnHornTriggerEnter();
};
