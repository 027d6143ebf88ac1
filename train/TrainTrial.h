#pragma once
#include <string>
#include <functional>
#include <vector>

#include <engine/Object.h>
#include <engine/Ref.h>

#include "track/TrackDescription.h"
#include "track/TrackLayout.h"
#include "train/TrainDescription.h"
#include "train/TrialDriver.h"

class TrainMovementScript;
namespace engine {
class Rigidbody;
class World;
}  // namespace engine

// A train driven on a track without the rest of a level: the controls are worked as the
// level run's buttons and slider would work them, and every physics step can be checked
// for wheels leaving the rails. Drives the tools, tests and benchmarks of the train.
class TrainTrial {
 public:
  // A wheel is off the rails once its centre is this far from where the groove holds it.
  static constexpr float kDerailDistance = 0.25f;

  struct WheelCheck {
    float worstLateral = 0.0f;   // largest sideways offset of a wheel from its groove
    float worstVertical = 0.0f;  // largest rise or drop of a wheel from its riding height
    bool derailed = false;
    std::string leadRoute;       // the route wheel body 0 runs on
    double leadDistance = 0.0;   // and how far along it
  };

  // What a scripted run found.
  struct Report {
    double capTime = -1.0;  // seconds of full throttle until the speed value reached the cap; -1: never
    float holdMin = 0.0f, holdMax = 0.0f;  // speed values while holding the cap
    double brakeTime = -1.0;               // seconds of braking until the train froze; -1: never
    bool frozenStill = false;              // frozen, every car kinematic and every wheel still
    float reverseMax = 0.0f;               // highest speed value while reversing
    bool backedUp = false;                 // moving backwards at the end
    float switchSpeed = 0.0f;              // speed value as the lead wheel passed the switch
    bool onBranch = false;                 // the lead wheel ended on the branch
    WheelCheck worst;                      // the worst wheel positions of the whole run
    std::vector<float> speeds;             // the speed value at every step
    double simulated = 0.0;                // seconds
  };

  // Builds the track and the train (its front at `frontDistance` along the main line) in
  // the current world, run by a driver that lets it drive.
  TrainTrial(engine::World& world, const TrackDescription& track, const TrainDescription& train,
             double frontDistance);
  // The train stays in the world, run by nobody.
  ~TrainTrial();
  TrainTrial(const TrainTrial&) = delete;
  TrainTrial& operator=(const TrainTrial&) = delete;

  // The slider at the top of its travel until the cap is reached, the cap held for
  // `holdSeconds`, the brake held until the train freezes, then the direction reversed and
  // the throttle opened for `reverseSeconds`.
  Report RunToCapStopAndReverse(double holdSeconds, double reverseSeconds);
  // The switch thrown, then the slider at the top until the lead wheel is `pastSwitch`
  // units along the branch.
  Report RunOntoBranch(const std::string& switchName, double pastSwitch);

  void Step(int steps = 1);

  // The controls.
  void Throttle(float value);  // the slider; touching it releases a frozen train
  void Brake(bool held);       // the brake button: demand -1 while held
  void ReverseDirection();     // the reverse button
  void ThrowSwitch(const std::string& name);

  float speed() const;  // the speed value
  float fixedStep() const;
  bool frozen() const;
  // Every car kinematic and every body of the train still.
  bool AllBodiesAtRest(float tolerance) const;
  // Velocity of wheel body 0 along the track's direction at the front (negative: backing).
  float ForwardVelocity() const;
  WheelCheck CheckWheels() const;

  TrainMovementScript& drive() const;
  engine::Object& trainRoot() const { return *train_; }
  const TrackLayout& layout() const { return *layout_; }
  const TrainDescription& description() const { return description_; }
  std::vector<engine::Rigidbody*> Bodies() const;

 private:
  void FollowReverseRule();
  // Steps while keepGoing() holds, at most `limit` seconds; returns the seconds stepped.
  template <class F>
  double RunWhile(Report& report, double limit, F keepGoing);

  engine::World& world_;
  TrainDescription description_;
  engine::Ref<engine::Object> train_;
  engine::Ref<TrackLayout> layout_;
  TrialDriver driver_;
  engine::Ref<TrainMovementScript> drive_;
  std::vector<engine::Ref<engine::Rigidbody>> wheels_;
  std::vector<float> wheelSides_;  // -1 left, +1 right
  std::vector<float> wheelHeights_;
};
