#pragma once
#include <string>
#include <vector>

#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/Ref.h>

// Switches on the one level root of the theme scene that was chosen. The train's direction
// of travel, which the level works through here, is the live train's.
class LevelEnabler : public engine::Component {
  ENGINE_COMPONENT(LevelEnabler)
 public:
  static inline engine::Ref<LevelEnabler> mee;
  static inline bool SharedDone = false;

  // +1 forward, -1 reverse; 1 while there is no train.
  static int TrainDirection();
  static void TrainDirection(int direction);
  // The train has stood still in reverse since the direction last changed.
  static bool ReverseDone();
  static void ReverseDone(bool done);

  std::vector<engine::Ref<engine::Object>> levels_all;
  engine::Ref<engine::Object> Ui_manager, Click_manager, Sound_manager, Camera_manager;
  ENGINE_REFLECT(("levels_all", levels_all), ("Ui_manager", Ui_manager), ("Click_manager", Click_manager),
                 ("Sound_manager", Sound_manager), ("Camera_manager", Camera_manager))

  std::string LevelName;

  void Awake() override;
  void Start() override;
  // Bound to the throttle's press: a train braked to a stand stays frozen until then.
  void AccelClick();
  bool CallMethod(std::string_view m) override { return Dispatch<LevelEnabler>(m, {{"AccelClick", &LevelEnabler::AccelClick}}); }
};
