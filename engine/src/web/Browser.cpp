#include "engine/web/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/web/Url.h"

extern char** environ;

namespace engine {

namespace {

std::vector<std::string>& Opened() {
  static std::vector<std::string> urls;
  return urls;
}

// Tests run with RAILRUN_TEST set: they must never start a browser, windowed or not.
bool MayStartPrograms() { return !Application::isHeadless() && !std::getenv("RAILRUN_TEST"); }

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

}  // namespace

bool Browser::Open(std::string_view address) {
  const auto url = Url::ForBrowser(address);
  if (!url) {
    Log::Warning("Refused to open \"" + Url::Encode(address) + "\": not a web address");
    return false;
  }
  Opened().push_back(*url);
  if (MayStartPrograms())
    StartOpener(*url);
  else
    Log::Info("open url: " + *url);
  return true;
}

const std::vector<std::string>& Browser::OpenedUrls() { return Opened(); }
void Browser::ClearOpenedUrls() { Opened().clear(); }

}  // namespace engine
