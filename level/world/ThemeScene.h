#pragma once
#include <array>
#include <string>
#include <string_view>

namespace engine {
class Object;
}
class GamePlayManager;
class LevelEnabler;

// The gameplay scenes of the level themes: the shared head-up display, popups, managers
// and camera rig, the theme's own air and light, the ten train templates and the levels.
class ThemeScene {
 public:
  static constexpr std::array<std::string_view, 5> kThemes = {"DesertTheme_Oil", "SnowTheme_Oil", "GreenIland_theme",
                                                              "City theme", "Daytheme"};

  // Registers every theme scene with the scene manager (once).
  static void RegisterAll();
  static bool IsTheme(std::string_view scene);
  // Makes the objects of a theme scene in the current world; false when its scene files are
  // refused or lack the level set-up (a refused level file is only left out).
  static bool Build(std::string_view theme);
};
