#include "services/analytics/AnalyticsHandler_Quillon.h"

#include <engine/ComponentRegistry.h>

#include "core/RunState.h"
#include "services/analytics/AppsFlyerHandler.h"
#include "services/analytics/FirebaseAnalyticsHandler_Quillon.h"
#include "services/analytics/GameAnalytics_Handler_Quillon.h"
#include "services/social/SocialLoginService.h"

ENGINE_REGISTER_COMPONENT(AnalyticsHandler_Quillon);
RAILRUN_RUN_STATE(Process, AnalyticsHandler_Quillon::Instance);

void AnalyticsHandler_Quillon::Awake() { Instance = this; }

void AnalyticsHandler_Quillon::SetReachedPage(Page page) { SetReachedPage(std::string(ToString(page))); }
void AnalyticsHandler_Quillon::SetReachedPage(Page page, int levelNo) {
  SetReachedPage(std::string(ToString(page)), levelNo);
}

void AnalyticsHandler_Quillon::SetReachedPage(const std::string& page) {
  if (FirebaseAnalyticsHandler_Quillon* firebase = FirebaseAnalyticsHandler_Quillon::Instance.get())
    firebase->LogEvent(page);
  if (SocialLoginService* social = SocialLoginService::Instance.get()) social->LogEvent(page);
  if (GameAnalytics_Handler_Quillon* game = GameAnalytics_Handler_Quillon::Instance.get()) game->TrackCustomEvent(page);
  if (AppsFlyerHandler* attribution = AppsFlyerHandler::Instance.get()) attribution->LogEvent(page);
}

void AnalyticsHandler_Quillon::SetReachedPage(const std::string& page, int levelNo) {
  if (FirebaseAnalyticsHandler_Quillon* firebase = FirebaseAnalyticsHandler_Quillon::Instance.get())
    firebase->LogEvent(page, levelNo);
  if (SocialLoginService* social = SocialLoginService::Instance.get()) social->LogEvent(page, levelNo);
  if (GameAnalytics_Handler_Quillon* game = GameAnalytics_Handler_Quillon::Instance.get())
    game->TrackCustomEvent(page, levelNo);
  if (AppsFlyerHandler* attribution = AppsFlyerHandler::Instance.get()) attribution->LogEvent(page, levelNo);
}
