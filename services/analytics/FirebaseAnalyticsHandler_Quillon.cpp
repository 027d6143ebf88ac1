#include "services/analytics/FirebaseAnalyticsHandler_Quillon.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/MainThread.h>

#include "core/RunState.h"
#include "services/StartUpState.h"
#include "services/analytics/AnalyticsCollector.h"
#include "services/config/MakerServer.h"

ENGINE_REGISTER_COMPONENT(FirebaseAnalyticsHandler_Quillon);
RAILRUN_RUN_STATE(Process, FirebaseAnalyticsHandler_Quillon::Instance);

void FirebaseAnalyticsHandler_Quillon::Awake() { Instance = this; }

void FirebaseAnalyticsHandler_Quillon::Start() {
  // The desktop's reachability: whether there is a server to reach.
  const std::string reachability = MakerServer::Address().empty() ? "NotReachable" : "ReachableViaLocalAreaNetwork";
  engine::Log::Info("Firebase Not Avaialble:" + reachability);
  if (reachability == "NotReachable") return;
  engine::Log::Info("Firebase Not Avaialble_1:" + reachability);
  // The dependency check answers later, on the main thread.
  const AnalyticsCollector* collector = AnalyticsCollector::Instance.get();
  engine::MainThread::Call(
      [self = engine::Ref<FirebaseAnalyticsHandler_Quillon>(this), available = collector && collector->available()] {
        if (FirebaseAnalyticsHandler_Quillon* handler = self.get()) handler->OnDependencyCheck(available);
      });
}

void FirebaseAnalyticsHandler_Quillon::OnDependencyCheck(bool available) {
  isAvailable = available;
  if (available) {
    engine::Log::Info("Firebase Avaialble");
    return;
  }
  engine::Log::Info("Firebase Not Avaialble");
  if (StartUpState* startUp = StartUpState::Instance.get()) startUp->LoadNextScene();
  engine::Log::Info("Could not resolve all Firebase dependencies: UnavailableOther");
}

void FirebaseAnalyticsHandler_Quillon::LogEvent(const std::string& name) {
  if (AnalyticsCollector* collector = AnalyticsCollector::Instance.get(); collector && isAvailable)
    collector->Add("firebase", name);
}

void FirebaseAnalyticsHandler_Quillon::LogEvent(const std::string& name, int levelNo) {
  if (AnalyticsCollector* collector = AnalyticsCollector::Instance.get(); collector && isAvailable)
    collector->Add("firebase", name, {{"level_no", levelNo}});
}
