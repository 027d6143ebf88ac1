#pragma once
#include <string>

#include "services/ServiceEnums.h"
#include "services/ServiceSlot.h"

// What the facade and the analytics ask of the social network's handler. The component that
// carries it registers in Instance. Logins go through LoginHandler.
class SocialLoginService {
 public:
  virtual ~SocialLoginService() = default;
  virtual void Initialize() = 0;
  // The social network's app-event log.
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, int levelNo) = 0;

  static inline ServiceSlot<SocialLoginService> Instance;
};
