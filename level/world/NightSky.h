#pragma once
#include <engine/Component.h>

// The night theme's sky: stars scattered over its upper part and a moon, on a dome that keeps
// round the camera, so they stay put in the sky as the train runs on.
class NightSky : public engine::Component {
  ENGINE_COMPONENT(NightSky)
 public:
  int seed = 1;
  ENGINE_REFLECT(("seed", seed))

  // Nearer than the fog's end and the far hills' tops are high, so neither hides it.
  static constexpr float kRadius = 300.0f;
  static constexpr int kStars = 420;

  void Start() override;
  void LateUpdate() override;
};
