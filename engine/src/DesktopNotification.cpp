/*
 * Shows a desktop notification through libnotify, or logs it instead when headless, under test or
 * when showing fails. Each notification gets its own detached thread, while loading and
 * initialising the library happen once and are shared by all those threads.
 */
#include "engine/DesktopNotification.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <thread>

#include "SharedLibrary.h"
#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {

namespace {

// libnotify, opened with the first notification: it brings D-Bus's and GIO's libraries along.
struct Notify {
  decltype(&::notify_init) init = nullptr;
  decltype(&::notify_notification_new) make = nullptr;
  decltype(&::notify_notification_show) show = nullptr;
  decltype(&::g_object_unref) unref = nullptr;  // found through libnotify's own dependencies
  decltype(&::g_error_free) freeError = nullptr;
};

const Notify* LoadNotify() {
  static const SharedLibrary library("libnotify.so.4", "Notifications");
  static Notify n;
  // The chain stops at the first symbol not found, and the table is handed out only when complete,
  // so callers need not check single pointers.
  const bool found = library.Find("notify_init", n.init) && library.Find("notify_notification_new", n.make) &&
                     library.Find("notify_notification_show", n.show) && library.Find("g_object_unref", n.unref) &&
                     library.Find("g_error_free", n.freeError);
  return found ? &n : nullptr;
}

}  // namespace

void DesktopNotification::Show(const std::string& title, const std::string& message) {
  if (Application::isHeadless() || std::getenv("RAILRUN_TEST")) {
    Log::Info("notification: " + title + ": " + message);
    return;
  }
  // The notification service answers over D-Bus, which may take its time: never on the frame.
  std::thread([title, message] {
    // Function statics are initialised once even when several threads arrive together; the others
    // wait. A failed load or init is therefore remembered and not tried again.
    static const Notify* notify = LoadNotify();
    static const bool ready = notify && notify->init(Application::productName().c_str());
    NotifyNotification* note = ready ? notify->make(title.c_str(), message.c_str(), nullptr) : nullptr;
    GError* error = nullptr;
    // Without a note the show call is skipped and error stays null, which selects the fallback
    // reason below; notify may be null here, so it must not be followed.
    if (!note || !notify->show(note, &error)) {
      const std::string why = error ? error->message : "there is no notification service";
      if (error) notify->freeError(error);
      Log::Info("notification (" + why + "): " + title + ": " + message);
    }
    if (note) notify->unref(note);
  }).detach();
}

}  // namespace engine
