#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/Log.h"
#include "web/Opener.h"

extern char** environ;

namespace engine {

void StartOpener(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (const int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ); error != 0) {
    Log::Warning("Could not start xdg-open for " + url);
    return;
  }
  // Reaped in the background so that no finished opener is left behind.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

}  // namespace engine
