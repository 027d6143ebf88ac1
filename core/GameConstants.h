#pragma once
#include <string>

#include <engine/Component.h>

// The game's fixed paths. A component so that scenes may carry it; its use is the static path.
class GameConstants : public engine::Component {
  ENGINE_COMPONENT(GameConstants)
 public:
  // The persistent data folder, taken once, the first time it is asked for.
  static const std::string& PERSISTENT_PATH();
};
