/*
 * Decides which mechanics deserve an automatic hint in a level. Each flag needs two things: the
 * level has the mechanic while no lower-numbered level does, and its own tutorials hold no hint of
 * that kind. The level builder reads the flags after building the level and places the hints.
 */
#include "level/world/FirstMechanics.h"

#include <algorithm>

namespace {
using Trigger = e_INSTRUCTION_TRIGGER;

// True if at least one of the level's tutorials has one of the given kinds.
bool Hints(const LevelDescription& level, std::initializer_list<Trigger> kinds) {
  return std::any_of(level.tutorials.begin(), level.tutorials.end(), [&](const LevelDescription::Tutorial& t) {
    return std::find(kinds.begin(), kinds.end(), t.hint) != kinds.end();
  });
}

// Whether `has` holds for the level and for no level numbered before it.
template <class Has>
bool FirstWith(const LevelDescription& level, const std::vector<LevelDescription>& campaign, Has has) {
  if (!has(level)) return false;
  // Compares numbers, not positions, so the campaign may come in any order and may include the
  // level itself. With horn zones in levels 3 and 5, level 3 passes and level 5 does not.
  return std::none_of(campaign.begin(), campaign.end(),
                      [&](const LevelDescription& other) { return other.number < level.number && has(other); });
}
}  // namespace

FirstMechanics FirstMechanics::Of(const LevelDescription& level, const std::vector<LevelDescription>& campaign) {
  FirstMechanics first;
  first.hornZone = FirstWith(level, campaign, [](const LevelDescription& l) { return !l.hornZones.empty(); }) &&
                   !Hints(level, {Trigger::HornTrigger});
  // A placed hint for either direction is enough to hold back the automatic one.
  first.trackSwitch = FirstWith(level, campaign, [](const LevelDescription& l) { return !l.switches.empty(); }) &&
                      !Hints(level, {Trigger::ChangeDirectionLeft_Trigger, Trigger::ChangeDirectionRight_Trigger});
  first.signal = FirstWith(level, campaign, [](const LevelDescription& l) { return !l.signals.empty(); }) &&
                 !Hints(level, {Trigger::AITrainSignalTrigger});
  first.reverse = FirstWith(level, campaign,
                            [](const LevelDescription& l) {
                              // Asks `l`, not `level`, because FirstWith also runs this test on
                              // the other levels.
                              return std::any_of(l.stations.begin(), l.stations.end(),
                                                 [&](const LevelDescription::Station& s) { return l.InReverse(s); });
                            }) &&
                  !Hints(level, {Trigger::ReverseTrigger});
  return first;
}
