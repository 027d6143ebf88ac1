#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/Math.h>

#include "core/GameEnums.h"
#include "track/TrackDescription.h"

// One level as described in a file under content/levels: its record (stops, seconds per
// leg, rewards), its track, and everything placed along the track by route and distance.
// The same record feeds the level run and the level map's details.
//
// Distances are metres along a route ("main" or a switch's branch) from the route's start.
// A volume "at" a distance begins there: the train's front enters it at that distance.
class LevelDescription {
 public:
  // A point on a route.
  struct Spot {
    std::string route = "main";
    double at = 0.0;
  };
  struct SpeedLimit : Spot {
    int limit = 0;  // speed-value units; one of the values the boards show
  };
  struct HornZone : Spot {
    double length = 0.0;
  };
  // A road crossing whose booms come down as the train approaches.
  struct Gate : Spot {
    double warning = 120.0;  // the closing volume begins this far before the crossing
  };
  // A switch of the track the level's route takes: pushing the direction control the way the
  // route goes while in the arming zone sends the train onto its branch.
  struct Switch {
    std::string name;
    // The way the route takes, worked out from the track and the stations (RouteWay): its
    // sign shows this way and the control throws the switch only this way.
    eDIRECTION_TO_CHANGE direction = eDIRECTION_TO_CHANGE::None;
    double arm = 80.0;  // length of the arming zone, ending just before the switch
  };
  // A platform, centred at its spot. The stop zone near its far end is painted on it, with
  // the STOP board in the zone's middle: the best place for the train's front. A stop
  // counts with the front anywhere along the platform once the engine is beside it. A platform
  // behind a trailing switch (InReverse) is reached in reverse: the train's back goes to the
  // board, and the stop counts with the engine anywhere beside the platform.
  struct Station : Spot {
    double length = 120.0;
    bool leftSide = true;
    int passengers = 4;
    double stopLength = 40.0;
    double StopStart() const { return at + length * 0.5 - stopLength - 10.0; }
    double BoardAt() const { return StopStart() + stopLength * 0.5; }
    // Where the front may stand for the stop to count: from an engine's length in to the end.
    double AcceptFrom() const { return std::min(at - length * 0.5 + kEngineAlongside, StopStart()); }
    double AcceptTo() const { return at + length * 0.5; }
    static constexpr double kEngineAlongside = 15.0;
  };
  // A signal post: it turns red as the train enters the alert volume `alert` metres before
  // it, and green `redSeconds` later; passing it while red costs experience.
  // A signal may show yellow (caution) from afar until the train's alert turns it red.
  struct Signal : Spot {
    double alert = 250.0;
    float redSeconds = 10.0f;
    bool rightSide = true;
    e_TRAIN_SIGNAL aspect = e_TRAIN_SIGNAL::Green;  // what it shows before the alert
  };
  // A trackside camera that takes over while the train runs from `at` to `at` + `length`.
  struct StaticCamera : Spot {
    double length = 100.0;
    e_CAMERA_MODE mode = e_CAMERA_MODE::BridgeView_1;
    engine::Vector3 offset{14.0f, 9.0f, 0.0f};  // of the camera: right, up, along from the middle
    bool bridgeView() const {
      return mode == e_CAMERA_MODE::BridgeView_1 || mode == e_CAMERA_MODE::BridgeView_2 ||
             mode == e_CAMERA_MODE::BridgeView_3;
    }
  };
  // A bridge over a valley, from `at` to `at` + `length`; a bridge view must overlook one.
  struct Bridge : Spot {
    double length = 100.0;
  };
  // A tutorial hint shown as the train enters.
  struct Tutorial : Spot {
    e_INSTRUCTION_TRIGGER hint = e_INSTRUCTION_TRIGGER::NoTrigger;
  };
  // Something solid on the line: running into it is a crash.
  struct Obstacle : Spot {
    std::string look = "wagon";  // "wagon" or "buffer"
  };

  // An AI train on a line beside the route, from `from` to `to` (its engine's front), which
  // sets off as the player's train enters the start volume at the spot.
  struct AITrain : Spot {
    double from = 0.0, to = 0.0;
    bool leftSide = true;
    double offset = 10.0;  // of the line beside the route, in metres
    float speed = 12.0f;   // m/s
    int cars = 3;          // behind the engine
    float delay = 0.0f;    // seconds after the volume
  };
  // A train on a line of its own beside the route, made of a train's cars (content/trains)
  // and driven by torque on its engine's wheels: it stands with its front beside `from` and
  // sets off towards `to` as the player's train enters the curve volume at the spot, running
  // towards the player when `to` comes before `from`. Its line begins kRoomBehind metres
  // behind its front and ends with a buffer beside `to`.
  struct CurveTrain : Spot {
    double from = 0.0, to = 0.0;
    bool leftSide = false;
    double offset = 8.0;  // of the line beside the route, in metres
    int train = 1;        // whose cars
    int cars = -1;        // wagons behind the engine; -1: as many as that train has
    int torque = 2000;    // on each of the engine's wheels
    float speed = 14.0f;  // m/s it settles at
    static constexpr double kRoomBehind = 150.0;
    double LineStart() const { return to < from ? from + kRoomBehind : from - kRoomBehind; }
    // The stretch of the route the line lies beside, nearer end first.
    double BesideFrom() const { return std::min(LineStart(), to); }
    double BesideTo() const { return std::max(LineStart(), to); }
  };
  // Cars that drive up to the crossing of the gate at the spot and wait at its booms, setting
  // off as the player's train enters the start volume `trigger` metres before the crossing.
  struct AICars : Spot {
    double trigger = 250.0;
    float speed = 7.0f;
  };

  // A scripted vehicle on a road beside the route: it waits at the spot and drives `length`
  // metres along the line once the train's front reaches the spot.
  struct AIVehicle : Spot {
    bool leftSide = true;
    float speed = 8.0f;  // m/s
    double length = 260.0;
    double offset = 16.0;  // of the road beside the route, in metres
  };

  int number = 0;
  std::string scene;
  std::vector<int> legSeconds;  // element i: seconds to reach station i
  int maxCoins = 0;
  int maxXP = 0;
  std::string source;  // the file it came from
  TrackDescription track;
  double start = 160.0;  // where on the main line the train's front stands at the start
  std::vector<SpeedLimit> speedLimits;
  std::vector<HornZone> hornZones;
  std::vector<Gate> gates;
  std::vector<Switch> switches;
  std::vector<Station> stations;  // in the order they are served
  std::vector<Signal> signals;
  std::vector<StaticCamera> cameras;
  std::vector<Bridge> bridges;
  std::vector<Tutorial> tutorials;
  std::vector<Obstacle> obstacles;
  std::vector<AITrain> aiTrains;
  std::vector<CurveTrain> curveTrains;
  std::vector<AICars> aiCars;
  std::vector<AIVehicle> aiVehicles;

  int stops() const { return static_cast<int>(stations.size()); }
  // The way the route takes at a switch of the track: the side its branch leaves to when a
  // station lies on that branch (or on a branch off it), else None: straight on.
  eDIRECTION_TO_CHANGE RouteWay(std::string_view switchName) const;
  // The trailing switch a train passes and then reverses from to run on route `route`: the
  // last of those on the way there from the main line, when the way holds an odd number of
  // them (the train then runs there in reverse); empty for a route it runs on forwards.
  std::string ReverseSwitch(std::string_view route) const;
  bool InReverse(const Station& s) const { return !ReverseSwitch(s.route).empty(); }
  // The length of the arming zone of a switch of the track: as listed, else the default.
  double ArmOf(std::string_view switchName) const {
    for (const Switch& s : switches)
      if (s.name == switchName) return s.arm;
    return Switch{}.arm;
  }
  int totalSeconds() const;

  // Reads a level; anything wrong is logged (naming `source`) and the level is refused.
  static std::optional<LevelDescription> Parse(const std::string& text, const std::string& source);
  static std::optional<LevelDescription> Load(const std::string& path);
  // Every good level of a folder, by number; refused files are logged and left out, and of
  // two files with the same number the first by name wins (the second is refused).
  static std::vector<LevelDescription> LoadAll(const std::string& folder);
  // The game's level folder (content/levels).
  static std::string Folder();
  // The game's level with this number, if its file is there and good.
  static std::optional<LevelDescription> Find(int number);
  // Whether the game's level with this number has no good file but a refused one that may
  // be its own: one that claims the number, or one whose number cannot be read.
  static bool Refused(int number);
};
