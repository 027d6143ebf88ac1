#pragma once
#include <string>

namespace engine {

// A message in the desktop's notification service (libnotify). Headless runs, tests and a
// desktop without the service get a log line instead.
class DesktopNotification {
 public:
  static void Show(const std::string& title, const std::string& message);
};

}  // namespace engine
