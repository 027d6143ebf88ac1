#pragma once
#include <string>
#include <string_view>

// Where the maker's server is: the address given on the command line (--server), else the one
// in the settings store under "MakerServer", else none (the game then starts offline at once).
// Only http and https addresses are taken.
class MakerServer {
 public:
  static constexpr std::string_view kSettingKey = "MakerServer";
  static inline std::string commandLineAddress;

  // The server's address without a trailing "/", or empty when none is configured.
  static std::string Address();
  // A full address unchanged; a path on the server joined to Address(); empty without a server.
  static std::string At(std::string_view addressOrPath);
};
