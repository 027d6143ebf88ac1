#pragma once
#include <engine/Object.h>

#include <string>

// The push-notification service's handler. The game does not start the push service; the
// values set with the scene wait for the day it does.
class OneSignalHandler_Quillon : public engine::Component {
  ENGINE_COMPONENT(OneSignalHandler_Quillon)
 public:
  std::string OneSignalID;
  bool requiresUserPrivacyConsent = false;
  ENGINE_REFLECT(("OneSignalID", OneSignalID), ("requiresUserPrivacyConsent", requiresUserPrivacyConsent))
};
