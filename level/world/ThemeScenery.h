#pragma once
#include <engine/Component.h>
#include <engine/Math.h>

#include <string>
#include <vector>

// The scenery set of a theme scene, set in its scene file: the kind of land and things that
// stand around the line, the seed they grow from and the ground's look. The level builder
// dresses the level being played with it (SceneryBuilder).
class ThemeScenery : public engine::Component {
  ENGINE_COMPONENT(ThemeScenery)
 public:
  // "desert", "snow", "nightVillage", "city" or "dayVillage".
  std::string style = "desert";
  int seed = 1;
  float relief = 6.0f;                                                // metres the land rises and falls beyond the line
  float featureSize = 220.0f;                                         // metres across a rise of the land
  float band = 170.0f;                                                // metres of shaped land each side of the line
  float density = 1.0f;                                               // of the things scattered beside the line
  std::vector<engine::Color> groundColors{{0.78f, 0.62f, 0.40f, 1}};  // mixed over the land
  engine::Color tracksideColor{0.55f, 0.50f, 0.44f, 1};               // the strip beside the line
  engine::Color hillColor{0.70f, 0.55f, 0.38f, 1};                    // distant hills
  float hillHeight = 140.0f;
  ENGINE_REFLECT(("style", style), ("seed", seed), ("relief", relief), ("featureSize", featureSize), ("band", band),
                 ("density", density), ("groundColors", groundColors), ("tracksideColor", tracksideColor),
                 ("hillColor", hillColor), ("hillHeight", hillHeight))

  static constexpr const char* kStyles[] = {"desert", "snow", "nightVillage", "city", "dayVillage"};
  enum class Style { Desert, Snow, NightVillage, City, DayVillage };  // in the order of kStyles
  bool KnownStyle() const;
  // The style named; an unknown name grows as the desert.
  Style StyleKind() const;
};
