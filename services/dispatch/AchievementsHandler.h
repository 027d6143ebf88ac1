#pragma once
#include <engine/Object.h>

#include <initializer_list>

#include "services/ServiceEnums.h"

// Decides from the saved progress whether an achievement rule is met and, when it is, reports
// its achievement through ExternalInterfaceHandler. Rules are checked afresh on every call.
// Made on first use on its own object, which survives scene loads.
class AchievementsHandler : public engine::Component {
  ENGINE_COMPONENT(AchievementsHandler)
 public:
  static inline engine::Ref<AchievementsHandler> mInstance;
  static AchievementsHandler& Instance();

  void Awake() override;
  void OnDestroy() override;

  // The achievement of the rule when the progress has earned it, else None.
  static eACHIEVEMENTS_STATE Earned(eACHIEVEMENTSTAG rule);
  void CheckForAchievements(eACHIEVEMENTSTAG rule);
  // Each rule in turn.
  void CheckForAchievements(std::initializer_list<eACHIEVEMENTSTAG> rules);
  // How many of the rules the progress has earned.
  static int EarnedCount();
};
