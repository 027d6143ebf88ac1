#include <gtest/gtest.h>

#include "level/world/FirstMechanics.h"

namespace {

using L = LevelDescription;
using T = e_INSTRUCTION_TRIGGER;

L Level(int number, bool horn, bool track, bool signal) {
  L level;
  level.number = number;
  if (horn) level.hornZones.push_back({});
  if (track) level.switches.push_back({});
  if (signal) level.signals.push_back({});
  return level;
}

// Each mechanic is new on the lowest-numbered level that has it, whatever the order the
// levels were read in, and a hint of its kind placed by the level's own file stands in.
TEST(FirstMechanicsTest, EachMechanicIsNewOnTheFirstLevelWithIt) {
  const std::vector<L> campaign = {Level(3, false, true, false), Level(1, true, false, false),
                                   Level(5, true, true, true), Level(4, false, false, true)};
  const struct {
    int level;
    bool horn, track, signal;
  } cases[] = {{1, true, false, false}, {3, false, true, false}, {4, false, false, true}, {5, false, false, false}};
  for (const auto& c : cases) {
    const L& level = *std::find_if(campaign.begin(), campaign.end(), [&](const L& l) { return l.number == c.level; });
    const FirstMechanics first = FirstMechanics::Of(level, campaign);
    EXPECT_EQ(first.hornZone, c.horn) << c.level;
    EXPECT_EQ(first.trackSwitch, c.track) << c.level;
    EXPECT_EQ(first.signal, c.signal) << c.level;
  }
  L authored = Level(1, true, false, false);
  authored.tutorials.push_back({{"main", 10.0}, T::HornTrigger});
  EXPECT_FALSE(FirstMechanics::Of(authored, {authored}).hornZone);
}

}  // namespace
