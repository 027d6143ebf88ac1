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
  // A station behind a trailing switch brings the first reverse.
  TrackSegment siding;
  siding.type = TrackSegment::Type::Switch;
  siding.name = "S";
  siding.trailing = true;
  L behind = Level(6, false, false, false), after = Level(7, false, false, false);
  for (L* l : {&behind, &after}) {
    l->track.route = {siding};
    l->stations.push_back({{"S", 100.0}});
  }
  L forward = Level(2, false, false, false);
  forward.track.route = {siding};
  forward.track.route[0].trailing = false;
  forward.stations.push_back({{"S", 100.0}});
  const std::vector<L> sidings = {after, forward, behind};
  EXPECT_TRUE(FirstMechanics::Of(behind, sidings).reverse);
  EXPECT_FALSE(FirstMechanics::Of(after, sidings).reverse);
  EXPECT_FALSE(FirstMechanics::Of(forward, sidings).reverse);
  behind.tutorials.push_back({{"main", 10.0}, T::ReverseTrigger});
  EXPECT_FALSE(FirstMechanics::Of(behind, {behind}).reverse);

  L authored = Level(1, true, false, false);
  authored.tutorials.push_back({{"main", 10.0}, T::HornTrigger});
  EXPECT_FALSE(FirstMechanics::Of(authored, {authored}).hornZone);
}

}  // namespace
