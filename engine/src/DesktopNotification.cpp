/*
 * Shows a desktop notification through libnotify from a thread of its own, or only logs it in
 * headless and test runs. Title and message are copied into the thread, which is detached and
 * outlives the call.
 */
#include "engine/DesktopNotification.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <thread>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {

void DesktopNotification::Show(const std::string& title, const std::string& message) {
  if (Application::isHeadless() || std::getenv("RAILRUN_TEST")) {
    Log::Info("notification: " + title + ": " + message);
    return;
  }
  // The notification service answers over D-Bus, which may take its time: never on the frame.
  std::thread([title, message] {
    // Initialised once per process, with other threads waiting meanwhile; a failure is remembered
    // and not tried again.
    static const bool ready = notify_init(Application::productName().c_str());
    NotifyNotification* note = ready ? notify_notification_new(title.c_str(), message.c_str(), nullptr) : nullptr;
    GError* error = nullptr;
    if (!note || !notify_notification_show(note, &error)) {
      const std::string why = error ? error->message : "there is no notification service";
      // The message is copied into why first, because freeing the error frees its text.
      if (error) g_error_free(error);
      Log::Info("notification (" + why + "): " + title + ": " + message);
    }
    if (note) g_object_unref(G_OBJECT(note));
  }).detach();
}

}  // namespace engine
