#pragma once
#include <optional>
#include <string>
#include <vector>

#include <engine/Math.h>
#include <engine/Ref.h>
#include <engine/input/InputSource.h>

#include "level/input/CabHands.h"
#include "level/input/HudFingers.h"
#include "level/world/LevelDescription.h"

class GamePlayManager;
class TrackLayout;
class TrainMovementScript;
class TrainSignalController;
namespace engine {
class Collider;
class Object;
}  // namespace engine

// Drives a level run as a player would, reading from the level's description what lies
// ahead: it works the throttle lever, the brake, the horn and the switch lever, and answers
// the tutorial's hints by tapping their buttons. It keeps under the limits, sounds every horn
// zone, throws the level's switches, waits at red signals and stops inside every platform;
// for a platform in a siding it passes the switch, stops at the REV board and backs in.
// Its hands are on the train's cab, or, with throughTheHud, fingers on the head-up display's
// controls (which then work the same cab, on the same frames). An input source: it acts at
// the start of each frame, where touches are taken in.
class Autopilot : public engine::InputSource {
 public:
  struct Options {
    bool quitWhenDone = false;   // ask the application to quit once the level has ended
    double quitDelay = 2.0;      // seconds of real time after the end, for the popups to show
    bool throughTheHud = false;  // drive by touching the on-screen controls
  };
  Autopilot() = default;
  explicit Autopilot(Options options) : options_(options) {}

  void Poll(engine::InputSystem& input) override;

  // The level in hand has ended at least quitDelay ago.
  bool done() const { return done_; }
  // The level run in hand has no description or track to drive by (with quitWhenDone, the
  // application was asked to quit).
  bool cannotDrive() const { return cannotDrive_; }

  // Planning: the braking the autopilot counts on, and how far below a limit it runs.
  static constexpr float kPlanDeceleration = 1.1f;  // m/s², under the steady 1.5 the brake gives
  static constexpr float kReactionSeconds = 1.0f;   // the brake builds up over its first second
  static constexpr float kLimitMargin = 3.0f;       // speed-value units
  static constexpr float kFinalApproach = 2.5f;     // m/s at the stop point, where the brake freezes the train

 private:
  // The level's route from the start to its last station as one line: distances along it,
  // measured at the train's leading end (in reverse, its back).
  struct Plan {
    int level = 0;
    engine::Ref<GamePlayManager> run;  // reads empty once that level run is gone
    engine::Ref<TrackLayout> layout;
    struct Leg {
      std::string route;
      double offset = 0.0;   // of the route's start on the line
      double leaves = 1e18;  // where (on the route) the line turns off onto the next
      int sign = 1;          // -1: run back along the route (from a trailing switch's REV board)
      int direction = 1;     // the way the train is set to run on it
      double At(double at) const { return offset + sign * at; }
      bool Holds(double at) const { return sign > 0 ? at <= leaves + 1e-6 : at >= leaves - 1e-6; }
    };
    std::vector<Leg> line;
    struct Limit {
      double at;
      int limit;
    };
    std::vector<Limit> limits;
    struct Zone {
      double from, to;
    };
    std::vector<Zone> horns;
    std::vector<double> stops;  // front of the train at each station's stop point
    struct Signal {
      double stopAt;
      engine::Ref<TrainSignalController> controller;
      engine::Ref<engine::Collider> alert;
    };
    std::vector<Signal> signals;
    struct Switch {
      double from, to;
      engine::Ref<engine::Object> object;
    };
    std::vector<Switch> switches;
    std::optional<double> Along(const std::string& route, double at) const;
    // The leg, from `from` on, that the train runs on in `direction` at this spot of a route.
    std::optional<size_t> LegAt(const std::string& route, double at, int direction, size_t from) const;
  };
  // Wanted positions of the controls this frame.
  struct Wants {
    bool brake = false;
    bool horn = false;
    float throttle = 0.0f;
    eDIRECTION_TO_CHANGE push = eDIRECTION_TO_CHANGE::None;
    bool reverse = false;  // press the forward/reverse button
  };

  bool MakePlan(GamePlayManager& run);
  double FrontAlongLine(const TrainMovementScript& drive);
  void BuildLine(const LevelDescription& level, const TrackLayout& layout);
  void Ended();
  void Stopped(const GamePlayManager& run);
  void Tutorial();
  Wants Drive(const GamePlayManager& run, const TrainMovementScript& drive);
  void Apply(const Wants& wants, GamePlayManager& run);
  void HoldBrake(bool want);
  void HoldHorn(bool want);
  void TakeLever(float throttle);
  void Tap(const char* control);
  void ReleaseAll();
  bool Ready(double interval);
  DriverHands& hands();

  Options options_;
  HudFingers fingers_;
  CabHands cab_;
  Plan plan_;
  bool havePlan_ = false;
  bool brakeHeld_ = false, hornHeld_ = false;
  bool braking_ = false;  // the speed loop's own brake state, with hysteresis
  double lastAction_ = -1.0, lastThrottle_ = -1.0;
  size_t leg_ = 0;  // the leg of the line the train is on
  eGAME_STATE lastState_ = eGAME_STATE::None;
  double endedAt_ = -1.0;
  bool done_ = false;
  bool cannotDrive_ = false;
  bool answeredByName_ = false;
};
