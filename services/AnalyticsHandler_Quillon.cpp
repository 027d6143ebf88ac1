/*
 * Turns page names and Page values into events of the social login service, with the level number
 * when one is given; without that service the event is dropped.
 */
#include "services/AnalyticsHandler_Quillon.h"

#include <engine/ComponentRegistry.h>

#include "core/RunState.h"
#include "services/SocialLoginService.h"

ENGINE_REGISTER_COMPONENT(AnalyticsHandler_Quillon);
RAILRUN_RUN_STATE(Process, AnalyticsHandler_Quillon::Instance);

void AnalyticsHandler_Quillon::Awake() { Instance = this; }

// The explicit std::string selects the text overloads below, which hold the check for the service.
void AnalyticsHandler_Quillon::SetReachedPage(Page page) { SetReachedPage(std::string(ToString(page))); }
void AnalyticsHandler_Quillon::SetReachedPage(Page page, int levelNo) {
  SetReachedPage(std::string(ToString(page)), levelNo);
}

void AnalyticsHandler_Quillon::SetReachedPage(const std::string& page) {
  if (SocialLoginService* social = SocialLoginService::Instance.get()) social->LogEvent(page);
}

void AnalyticsHandler_Quillon::SetReachedPage(const std::string& page, int levelNo) {
  if (SocialLoginService* social = SocialLoginService::Instance.get()) social->LogEvent(page, levelNo);
}
