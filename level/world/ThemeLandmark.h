#pragma once
#include <string>

#include "level/world/SceneryProps.h"
#include "level/world/ThemeScenery.h"

// Each theme's one landmark, seen from the line early in every level of the theme: a rock arch
// in the desert, a chapel in the snow, a television tower over the city, a windmill with lit
// windows in the village by night, a water tower in the village by day.
namespace engine {
class Object;
}

class ThemeLandmark {
 public:
  // Its name (also the name of the object that marks where it stands).
  static std::string Name(ThemeScenery::Style style);
  // How far round its foot the land must be clear, in metres.
  static float Radius(ThemeScenery::Style style);
  // Its faces, foot at `at`'s origin, facing +z.
  static void Build(const SceneryProps::Target& t, const SceneryProps::M& at, ThemeScenery::Style style);
  // What moves on it (the windmill's sails), as children of the object that marks it, which
  // stands at its foot facing as `at` does.
  static void AddMovingParts(engine::Object& landmark, ThemeScenery::Style style);
};
