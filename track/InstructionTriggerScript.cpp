/*
 * Maps the kind of a tutorial volume to the hint state it shows, one state for each kind, with an
 * empty result for a volume set to NoTrigger.
 */
#include "track/InstructionTriggerScript.h"

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(InstructionTriggerScript);

std::optional<e_INSTRUCTION_STATE> InstructionTriggerScript::InstructionState() const {
  // There is no default case, so compilers that warn about unhandled enumerators can point here
  // when a trigger kind is added.
  switch (mTriggerState) {
    case e_INSTRUCTION_TRIGGER::SpeedTrigger: return e_INSTRUCTION_STATE::SpeedLimit;
    case e_INSTRUCTION_TRIGGER::ChangeDirectionLeft_Trigger: return e_INSTRUCTION_STATE::ChangeDirection_Left;
    case e_INSTRUCTION_TRIGGER::ChangeDirectionRight_Trigger: return e_INSTRUCTION_STATE::ChangeDirection_Right;
    case e_INSTRUCTION_TRIGGER::HornTrigger: return e_INSTRUCTION_STATE::Horn;
    case e_INSTRUCTION_TRIGGER::StationStopTrigger: return e_INSTRUCTION_STATE::Break;
    case e_INSTRUCTION_TRIGGER::AITrainSignalTrigger: return e_INSTRUCTION_STATE::Signals;
    case e_INSTRUCTION_TRIGGER::ReverseTrigger: return e_INSTRUCTION_STATE::Reverse;
    case e_INSTRUCTION_TRIGGER::NoTrigger: break;
  }
  return std::nullopt;
}
