#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// The look of a scene's air: a sky gradient behind everything, distance fog and the
// ambient light. Below the horizon the sky shows a flat ground of groundColor at
// groundHeight, through the fog, so a scene whose ground is flat needs no mesh for it (its
// meshes must then keep above that height). The first enabled one in the scene applies;
// without one the defaults do.
class SceneAtmosphere : public Component {
  ENGINE_COMPONENT(SceneAtmosphere)
 public:
  Color skyTopColor{0.32f, 0.55f, 0.86f, 1.0f};
  Color skyHorizonColor{0.78f, 0.87f, 0.95f, 1.0f};
  Color groundColor{0.42f, 0.45f, 0.40f, 1.0f};
  float groundHeight = 0.0f;
  Color ambientLight{0.42f, 0.44f, 0.50f, 1.0f};
  bool fog = true;
  Color fogColor{0.78f, 0.85f, 0.92f, 1.0f};
  float fogStartDistance = 120.0f;  // linear fog
  float fogEndDistance = 700.0f;
  ENGINE_REFLECT(("skyTopColor", skyTopColor), ("skyHorizonColor", skyHorizonColor), ("groundColor", groundColor),
                 ("groundHeight", groundHeight), ("ambientLight", ambientLight), ("fog", fog), ("fogColor", fogColor),
                 ("fogStartDistance", fogStartDistance), ("fogEndDistance", fogEndDistance))

  // The atmosphere in effect: the first enabled one, or a default-constructed one.
  static const SceneAtmosphere& Current();
};

}  // namespace engine
