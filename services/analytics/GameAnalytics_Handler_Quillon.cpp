#include "services/analytics/GameAnalytics_Handler_Quillon.h"

#include <engine/ComponentRegistry.h>

#include "core/RunState.h"
#include "services/analytics/AnalyticsCollector.h"

ENGINE_REGISTER_COMPONENT(GameAnalytics_Handler_Quillon);
RAILRUN_RUN_STATE(Process, GameAnalytics_Handler_Quillon::Instance);

namespace {
void Send(const std::string& name, const nlohmann::json& parameters = nlohmann::json::object()) {
  if (AnalyticsCollector* collector = AnalyticsCollector::Instance.get())
    collector->Add("gameanalytics", name, parameters);
}
}  // namespace

void GameAnalytics_Handler_Quillon::Awake() { Instance = this; }
void GameAnalytics_Handler_Quillon::Start() { isInitialized = true; }

void GameAnalytics_Handler_Quillon::TrackCustomEvent(const std::string& page) {
  if (isInitialized) Send(page);
}
void GameAnalytics_Handler_Quillon::TrackCustomEvent(const std::string& page, int levelNo) {
  if (isInitialized) Send(page, {{"value", levelNo}});
}
void GameAnalytics_Handler_Quillon::progressionEvent(const std::string& status, const std::string& progression) {
  if (isInitialized) Send("progression", {{"status", status}, {"progression", progression}});
}
