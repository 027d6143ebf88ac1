#include "services/analytics/AppsFlyerHandler.h"

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/Log.h>

#include "core/RunState.h"
#include "services/analytics/AnalyticsCollector.h"

ENGINE_REGISTER_COMPONENT(AppsFlyerHandler);
RAILRUN_RUN_STATE(Process, AppsFlyerHandler::Instance);

void AppsFlyerHandler::Awake() { Instance = this; }

void AppsFlyerHandler::Start() {
  engine::Log::Info("Attribution started for " + engine::Application::identifier());
  isStarted = true;
}

void AppsFlyerHandler::LogEvent(const std::string& name) { trackEvent(name, {{name, "Quillon"}}); }

void AppsFlyerHandler::LogEvent(const std::string& name, int levelNo) {
  trackEvent(name, {{name, std::to_string(levelNo)}});
}

void AppsFlyerHandler::trackEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  if (AnalyticsCollector* collector = AnalyticsCollector::Instance.get(); collector && isStarted)
    collector->Add("appsflyer", name, values);
}
