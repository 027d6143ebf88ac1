/*
 * Checks an address, records it, and hands it to the platform's opener or, in headless and test
 * runs, only logs it. An address that fails the check is neither recorded nor opened.
 */
#include "engine/web/Browser.h"

#include <cstdlib>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/web/Url.h"
#include "web/Opener.h"

namespace engine {

namespace {

std::vector<std::string>& Opened() {
  static std::vector<std::string> urls;
  return urls;
}

// Tests run with RAILRUN_TEST set: they must never start a browser, windowed or not.
bool MayStartPrograms() { return !Application::isHeadless() && !std::getenv("RAILRUN_TEST"); }

}  // namespace

bool Browser::Open(std::string_view address) {
  const auto url = Url::ForBrowser(address);
  if (!url) {
    Log::Warning("Refused to open \"" + Url::Encode(address) + "\": not a web address");
    return false;
  }
  // Recorded before the choice below, so a run that starts no program still shows what would have
  // been opened.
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
