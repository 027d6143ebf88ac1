#pragma once
#include <engine/Object.h>

#include <string>

// The game-analytics service's handler: design and progression events, which on the desktop
// go to the game's own collector under the service name "gameanalytics".
class GameAnalytics_Handler_Quillon : public engine::Component {
  ENGINE_COMPONENT(GameAnalytics_Handler_Quillon)
 public:
  static inline engine::Ref<GameAnalytics_Handler_Quillon> Instance;
  bool isInitialized = false;

  void Awake() override;
  void Start() override;

  void TrackCustomEvent(const std::string& page);
  void TrackCustomEvent(const std::string& page, int levelNo);
  void progressionEvent(const std::string& status, const std::string& progression);
};
