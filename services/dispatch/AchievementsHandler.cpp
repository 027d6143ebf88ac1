/*
 * Compares the saved totals of levels, trains and stars with the threshold of a rule and passes a
 * met one on as a SubmitAchievement request. Both CheckForAchievements overloads and EarnedCount
 * go through Earned, so the thresholds stand in one place. Earned and EarnedCount are static and
 * need no handler object.
 */
#include "services/dispatch/AchievementsHandler.h"

#include <engine/ComponentRegistry.h>
#include <engine/SettingsStore.h>

#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "services/dispatch/ExternalInterfaceHandler.h"

ENGINE_REGISTER_COMPONENT(AchievementsHandler);
RAILRUN_RUN_STATE(Process, AchievementsHandler::mInstance);

// Setting mInstance here holds whether or not AddComponent has already run Awake, so the next call
// finds this handler and makes no second object.
AchievementsHandler& AchievementsHandler::Instance() {
  if (AchievementsHandler* handler = mInstance.get()) return *handler;
  engine::Object& obj = engine::Object::Create("AchievementsHandler");
  engine::Object::DontDestroyOnLoad(obj);
  AchievementsHandler& handler = obj.AddComponent<AchievementsHandler>();
  mInstance = &handler;
  return handler;
}

void AchievementsHandler::Awake() { mInstance = this; }

// Clears the reference only while it still points here, so destroying an older handler does not
// unregister a newer one.
void AchievementsHandler::OnDestroy() {
  if (mInstance.get() == this) mInstance = nullptr;
}

eACHIEVEMENTS_STATE AchievementsHandler::Earned(eACHIEVEMENTSTAG rule) {
  const int levels = engine::Settings::GetInt(GlobalVariables::sTotalUnlockedLevels);
  const int trains = engine::Settings::GetInt(GlobalVariables::sTotalTrainsUnlocked);
  const int stars = engine::Settings::GetInt(GlobalVariables::sTotalStarsGained);
  struct Rule {
    bool earned;
    eACHIEVEMENTS_STATE achievement;
  };
  // Thresholds are inclusive and each rule looks at one total. With 12 unlocked levels,
  // Unlock_Level_11 gives Achievement2 while Unlock_Level_16 gives None.
  const auto rule_ = [&]() -> Rule {
    switch (rule) {
      case eACHIEVEMENTSTAG::Unlock_Level_6:
        return {levels >= 6, eACHIEVEMENTS_STATE::Achievement1};
      case eACHIEVEMENTSTAG::Unlock_Level_11:
        return {levels >= 11, eACHIEVEMENTS_STATE::Achievement2};
      case eACHIEVEMENTSTAG::Unlock_Level_16:
        return {levels >= 16, eACHIEVEMENTS_STATE::Achievement3};
      case eACHIEVEMENTSTAG::Unlock_Level_21:
        return {levels >= 21, eACHIEVEMENTS_STATE::Achievement4};
      case eACHIEVEMENTSTAG::Unlock_Level_26:
        return {levels >= 26, eACHIEVEMENTS_STATE::Achievement5};
      case eACHIEVEMENTSTAG::Unlock_Level_31:
        return {levels >= 31, eACHIEVEMENTS_STATE::Achievement6};
      case eACHIEVEMENTSTAG::Unlock_AllTrains:
        return {trains >= GlobalVariables::iTotalTrainsAvalaiable, eACHIEVEMENTS_STATE::Achievement7};
      case eACHIEVEMENTSTAG::Collect_50_Stars:
        return {stars >= 50, eACHIEVEMENTS_STATE::Achievement8};
      case eACHIEVEMENTSTAG::Collect_100_Stars:
        return {stars >= 100, eACHIEVEMENTS_STATE::Achievement9};
      case eACHIEVEMENTSTAG::Complete_All_Levels_With_3_Stars:
        break;
    }
    // Complete_All_Levels_With_3_Stars arrives here through its break, as would a value without a
    // case: 104 stars give None, 105 give Achievement10.
    return {stars >= 105, eACHIEVEMENTS_STATE::Achievement10};
  }();
  return rule_.earned ? rule_.achievement : eACHIEVEMENTS_STATE::None;
}

// Keeps no record of what was reported, so a rule that stays met sends its achievement again on
// each check.
void AchievementsHandler::CheckForAchievements(eACHIEVEMENTSTAG rule) {
  const eACHIEVEMENTS_STATE achievement = Earned(rule);
  if (achievement != eACHIEVEMENTS_STATE::None)
    ExternalInterfaceHandler::Instance().OnExternalCallFromGame(eBUTTON_CALL_STATE::SubmitAchievement, {}, {},
                                                                achievement);
}

void AchievementsHandler::CheckForAchievements(std::initializer_list<eACHIEVEMENTSTAG> rules) {
  for (const eACHIEVEMENTSTAG rule : rules) CheckForAchievements(rule);
}

int AchievementsHandler::EarnedCount() {
  int earned = 0;
  // Walks the enum by number, so the rules must be numbered without gaps from 0 up to
  // Collect_100_Stars; one numbered after it is not counted.
  for (int rule = 0; rule <= static_cast<int>(eACHIEVEMENTSTAG::Collect_100_Stars); ++rule)
    if (Earned(static_cast<eACHIEVEMENTSTAG>(rule)) != eACHIEVEMENTS_STATE::None) ++earned;
  return earned;
}
