#pragma once
#include <engine/Math.h>

class LevelSelectionCamera;
class LevelSelectionHandler;

// The level map's world, made in code: a long strip of country in the colours of each level's
// theme (desert, snow, night village, town, day village) with their things, a dotted path
// through the 50 level buttons, the gates before levels 6, 11 ... 46, the current-level marker
// and the anchor the camera scrolls with. The screen and the camera get their parts.
class LevelMap {
 public:
  static constexpr float kSpacing = 2.4f;  // between level buttons along x
  static constexpr float kMiddle = 1.0f;   // the height the map scrolls at
  static constexpr float kCameraZ = -10.0f;
  // Where level n's button stands.
  static engine::Vector3 ButtonPosition(int level);
  static void Build(LevelSelectionHandler& screen, LevelSelectionCamera& camera);
};
