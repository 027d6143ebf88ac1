#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Web addresses as the game builds and opens them.
class Url {
 public:
  // Percent-encodes everything but the unreserved characters (letters, digits, "-._~"), so
  // that text from outside stays one component of an address (a query value, a path part).
  static std::string Encode(std::string_view component);
  // The address in the form a browser may be given: http or https with a host, every
  // character outside those an address may hold percent-encoded. A store link
  // ("market://details?id=..." or "market://search?q=...") becomes the store's web page.
  // Nothing for anything else (another scheme, no host, an unknown store link).
  static std::optional<std::string> ForBrowser(std::string_view address);
  // Whether the address is http or https with a host (what the game's web requests accept).
  static bool IsWeb(std::string_view address);
  // base and path joined by exactly one "/".
  static std::string Join(std::string_view base, std::string_view path);
};

}  // namespace engine
