#pragma once
#include <string>
#include <string_view>

// Names and paths of the services library.
class GameConstants_Quillon {
 public:
  // The library's local data record: "/GameData.dat" in the persistent data folder, fixed on first use.
  static const std::string& LocalGameDataPath();
  // Settings key whose presence says the player has rated the game.
  static constexpr std::string_view RATED = "RATED";
};
