#pragma once
#include <string>
#include <vector>

#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/Ref.h>

// Switches on the one level root of the theme scene that was chosen, and keeps the
// train's direction of travel for the drive.
class LevelEnabler : public engine::Component {
  ENGINE_COMPONENT(LevelEnabler)
 public:
  static inline engine::Ref<LevelEnabler> mee;
  static inline int TrainDirection = 1;  // +1 forward, -1 reverse
  static inline bool ReverseDone = false;
  static inline bool SharedDone = false;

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
