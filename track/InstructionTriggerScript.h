#pragma once
#include <optional>

#include <engine/Component.h>

#include "core/GameEnums.h"

// Marks a tutorial volume: entering it shows the hint about what lies ahead.
class InstructionTriggerScript : public engine::Component {
  ENGINE_COMPONENT(InstructionTriggerScript)
 public:
  e_INSTRUCTION_TRIGGER mTriggerState = e_INSTRUCTION_TRIGGER::NoTrigger;
  ENGINE_REFLECT(("mTriggerState", mTriggerState))

  // The hint this volume shows, or nothing for a volume that shows none.
  std::optional<e_INSTRUCTION_STATE> InstructionState() const;
};
