#pragma once
#include <string>
#include <vector>

#include <engine/Object.h>
#include <engine/Time.h>
#include <engine/ui/Image.h>
#include <engine/ui/Slider.h>
#include <engine/ui/Text.h>

#include "level/run/GamePlayManager.h"
#include "level/run/LevelData.h"
#include "support/WorldFixture.h"

namespace level_testing {

// The record of a level under test.
struct LevelSpec {
  int level = 1;
  int stops = 1;
  std::vector<int> legs{60};
  int maxCoins = 1000;
  int maxXP = 100;
};

// A gameplay manager with the head-up display and popup objects it looks up, started
// on a level record, with a bare train placed (it holds the controls but has no cars); no
// camera or timer unless a test adds them.
class GamePlayTest : public testing_support::WorldTest {
 protected:
  GamePlayManager& StartLevel(const LevelSpec& spec = {});
  // Puts the run into driving, as the end of the camera fly-in does.
  void Drive();
  engine::Text& TextOf(const std::string& name) const;
  engine::Image& ImageOf(const std::string& name) const;
  engine::Slider& SliderOf(const std::string& name) const;
  bool CanvasShown(const std::string& name) const;
  GamePlayManager& gm() const { return *GamePlayManager::Instance; }
};

}  // namespace level_testing
