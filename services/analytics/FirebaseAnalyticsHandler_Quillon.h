#pragma once
#include <engine/Object.h>

#include <string>

// The analytics-and-messaging service's handler. On the desktop its events go to the game's
// own collector (AnalyticsCollector), under the service name "firebase"; the service starts
// only when the maker's server can be reached.
class FirebaseAnalyticsHandler_Quillon : public engine::Component {
  ENGINE_COMPONENT(FirebaseAnalyticsHandler_Quillon)
 public:
  static inline engine::Ref<FirebaseAnalyticsHandler_Quillon> Instance;
  bool isAvailable = false;

  void Awake() override;
  void Start() override;

  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, int levelNo);

 private:
  void OnDependencyCheck(bool available);
};
