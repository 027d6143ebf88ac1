#pragma once
#include <engine/Object.h>

// The level-complete popup's double-reward button: a rewarded video that, watched to its end,
// pays the level's coins once more.
class ShowVedioLCLF : public engine::Component {
  ENGINE_COMPONENT(ShowVedioLCLF)
 public:
  void ShowVedioLvlcmpltAndLvlfail();
  bool CallMethod(std::string_view method) override;
  // The same video for any button that doubles the level's reward.
  static void DoubleReward();
};
