#pragma once
#include <string_view>

// The front end's scenes: "MenuScene", "LoadingScene", "TrainSelection" and "LevelSelection",
// each a scene document under content/scenes and, for the 3D ones, the world made in code.
class FrontEndScenes {
 public:
  static constexpr std::string_view kMenu = "MenuScene";
  static constexpr std::string_view kTrainSelection = "TrainSelection";
  static constexpr std::string_view kLevelSelection = "LevelSelection";

  // Registers the scenes; again, it replaces what was registered under their names.
  static void RegisterAll();
};
