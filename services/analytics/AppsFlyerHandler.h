#pragma once
#include <engine/Object.h>

#include <map>
#include <string>

// The install-attribution service's handler: events with string values, which on the desktop
// go to the game's own collector under the service name "appsflyer".
class AppsFlyerHandler : public engine::Component {
  ENGINE_COMPONENT(AppsFlyerHandler)
 public:
  static inline engine::Ref<AppsFlyerHandler> Instance;
  std::string AppFlyersID;  // the service's developer key (a setting)
  ENGINE_REFLECT(("AppFlyersID", AppFlyersID))
  bool isStarted = false;

  void Awake() override;
  void Start() override;

  // The event with one value: key = name, value "Quillon".
  void LogEvent(const std::string& name);
  // The event with one value: key = name, value = the level as decimal text.
  void LogEvent(const std::string& name, int levelNo);
  void trackEvent(const std::string& name, const std::map<std::string, std::string>& values);
};
