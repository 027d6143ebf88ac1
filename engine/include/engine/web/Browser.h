#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens web pages in the user's browser. The address goes through Url::ForBrowser (only http
// and https, store links made web pages, unsafe characters percent-encoded) and is handed as
// one argument to xdg-open, started without a shell. Headless runs and tests never start a
// program: they log "open url: ..." instead. Every opened address is listed.
class Browser {
 public:
  // False (and logged) when the address is refused.
  static bool Open(std::string_view address);
  // The addresses opened in this run, in order.
  static const std::vector<std::string>& OpenedUrls();
  static void ClearOpenedUrls();
};

}  // namespace engine
