#pragma once
#include <engine/Reflect.h>

#include <string>
#include <vector>

// The services library's local data record, kept in "/GameData.dat".
struct GameData {
  bool isRated = false;
  std::vector<std::string> miniMoregames;  // package ids whose promotion pictures are all downloaded
  int miniMoregamesVersion = 0;            // the icon set's version of that download

  ENGINE_RECORD(("isRated", isRated), ("miniMoregames", miniMoregames), ("miniMoregamesVersion", miniMoregamesVersion))
  bool operator==(const GameData&) const = default;
};
