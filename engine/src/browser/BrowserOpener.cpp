#include <emscripten.h>

#include "web/Opener.h"

namespace engine {

// A new tab, with no way back to the game's page.
void StartOpener(const std::string& url) {
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
}

}  // namespace engine
