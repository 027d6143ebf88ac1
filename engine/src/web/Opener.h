#pragma once
#include <string>

namespace engine {

// Shows a checked web address to the player: the desktop's opener program, or a new browser tab.
void StartOpener(const std::string& url);

}  // namespace engine
