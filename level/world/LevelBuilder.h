#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/physics/Collider.h>

#include "level/world/FirstMechanics.h"
#include "level/world/LevelDescription.h"
#include "level/run/StationCharacters.h"
#include "track/TrackLayout.h"

class GamePlayManager;
class LevelEnabler;

// Makes a level's objects from its description: the root "Level" + n with its "LevelData",
// "TrainPos", the fly-in and trackside camera anchors, the track with its look, and every
// volume, board, signal, gate, switch sign, platform, passenger, road blocker and obstacle
// with its components and values.
class LevelBuilder {
 public:
  // What the level run needs to know of a built level, station by station.
  struct Built {
    engine::Ref<engine::Object> root;
    std::vector<engine::Ref<engine::Collider>> stationTriggers;  // the stop volumes
    std::vector<engine::Ref<engine::Object>> roadBlockers;       // one per station but the last
    std::vector<StationCharacters> characters;
  };

  // Null, with the reason logged and nothing left behind, when a placement does not fit the
  // track. The root is active; its objects wake as any made then would. The mechanics the
  // level is the first to bring get a hint where each first comes up.
  static std::optional<Built> Build(const LevelDescription& level, engine::Transform* parent = nullptr,
                                    const FirstMechanics& first = {});

  // Every good level file of a theme scene listed with the level enabler; the current one
  // built and dressed with the theme's scenery, its stations handed to the gameplay manager.
  static void BuildTheme(std::string_view theme, LevelEnabler& enabler, GamePlayManager& manager);
  static void HandOver(const Built& level, GamePlayManager& manager);

  // Where the level's parts stand relative to their spot.
  static constexpr float kVolumeWidth = 8.0f, kVolumeHeight = 6.0f, kShortVolume = 4.0f;
  static constexpr double kSideTriggerAhead = 40.0;  // of the platform
  static constexpr double kBlockerBeyond = 30.0;     // past the platform's end
  static constexpr double kSwitchExitBeyond = 8.0;   // past the end of a switch
  static constexpr double kTrailingClear = 150.0;    // past a trailing switch: longer than any train
  static constexpr double kTrailingSignPast = 40.0;  // a trailing switch's sign, past its points

  // A switch's arming zone on the route it stands on: ending just short of a facing switch;
  // past a trailing one, from where the longest train has left the switch behind it.
  struct Stretch {
    double from, to;
  };
  static Stretch ArmingZone(const TrackLayout::Switch& sw, double arm) {
    const double from = sw.trailing ? sw.at + kTrailingClear : sw.at - arm - 2.0;
    return {from, from + arm};
  }
  // Where a train's front stops to reverse onto a trailing switch's branch: mid-zone, so that
  // the switch is armed there whichever way the train last ran into the zone.
  static double ReversePoint(const TrackLayout::Switch& sw, double arm) { return ArmingZone(sw, arm).from + arm * 0.5; }
};
