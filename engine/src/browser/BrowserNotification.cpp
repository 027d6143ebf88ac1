#include <emscripten.h>

#include "engine/DesktopNotification.h"
#include "engine/Log.h"

namespace engine {

// The page shows it as a toast over the game (index.html), or as a notification where the
// player allowed them.
void DesktopNotification::Show(const std::string& title, const std::string& message) {
  Log::Info("notification: " + title + ": " + message);
  EM_ASM({ if (Module.railrunNotify) Module.railrunNotify(UTF8ToString($0), UTF8ToString($1)); }, title.c_str(),
         message.c_str());
}

}  // namespace engine
