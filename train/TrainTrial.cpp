/*
 * Puts a track and a train into a world, works the train's controls and measures how it runs. The
 * scripted runs are chains of phases, each going through RunWhile, which steps the world, adds up
 * time and speeds and folds a check of all wheels into the report. The controls reach the drive
 * through its TrainControls, and after every step the trial itself decides whether a reversing
 * train may back up. The frozen flag is shared by all trains, so one trial should run at a time.
 */
#include "train/TrainTrial.h"

#include <algorithm>
#include <cmath>

#include <engine/World.h>
#include <engine/physics/Rigidbody.h>
#include <engine/tween/TweenSystem.h>

#include "track/RailProfile.h"
#include "track/TrackBuilder.h"
#include "track/TrackChangeHandler.h"
#include "train/TrainBuilder.h"
#include "train/TrainMovementScript.h"
#include "train/TrainWheelsScript.h"

TrainTrial::TrainTrial(engine::World& world, const TrackDescription& track, const TrainDescription& train,
                       double frontDistance)
    : world_(world), description_(train) {
  // The drive tweens its doors, so the world needs a tween system; one that is already there is
  // kept.
  if (!world.GetSystem<engine::TweenSystem>()) world.AddSystem(std::make_unique<engine::TweenSystem>());
  // The flag is static: left true by an earlier train, it would keep this one from ever being
  // frozen by its brake.
  TrainMovementScript::InfreezeState = false;

  engine::Object& trackRoot = TrackBuilder::Build(track);
  layout_ = trackRoot.GetComponent<TrackLayout>();
  engine::Object& root = TrainBuilder::Build(train);
  root.transform().SetPositionAndRotation(layout_->WorldPosition("main", frontDistance),
                                          layout_->WorldRotation("main", frontDistance));
  train_ = &root;
  drive_ = root.GetComponent<TrainMovementScript>();
  drive_->SetDriver(&driver_);
  for (engine::Transform* car : root.transform().children())
    for (auto* script : car->gameObject().GetComponentsInChildren<TrainWheelsScript>()) {
      auto* body = script->GetComponent<engine::Rigidbody>();
      // The three wheel vectors grow together, and CheckWheels reads them by one index.
      wheels_.emplace_back(body);
      wheelSides_.push_back(script->IsLeftWheel ? -1.0f : 1.0f);
      wheelHeights_.push_back(RailProfile::WheelCentreHeight(
          car == &drive_->_EngineRigidBody->transform() ? train.locomotive.wheelRadius : train.wagon.wheelRadius));
    }
}

TrainTrial::~TrainTrial() {
  // The driver is a member of this trial while the train lives on in the world, so the drive must
  // let go of the pointer here.
  if (drive_) drive_->SetDriver(nullptr);
}

float TrainTrial::fixedStep() const { return world_.fixedDeltaTime(); }

void TrainTrial::Step(int steps) {
  for (int i = 0; i < steps; ++i) {
    // A frame exactly one fixed step long lets the reverse rule see the speed value after each
    // step.
    world_.Frame(world_.fixedDeltaTime());
    FollowReverseRule();
  }
}

// The speed read-out's rule: a reversing train that has come to a stand may back up.
void TrainTrial::FollowReverseRule() {
  TrainControls& controls = drive_->controls;
  // Comparing with exactly 0 works because speed values are whole numbers. Once set, reverseDone
  // holds until ReverseDirection clears it.
  if (controls.direction == -1 && speed() == 0.0f) controls.reverseDone = true;
}

void TrainTrial::Throttle(float value) {
  TrainControls& controls = drive_->controls;
  // In reverse a negative demand becomes 0; going forward it passes through.
  controls.throttle = controls.direction == -1 && value <= 0.0f ? 0.0f : value;
  // Releases the cars whatever the value, even 0. With the brake still held, the drive freezes a
  // resting train again on its next step.
  drive_->UnfreezeeTrain();
}

void TrainTrial::Brake(bool held) {
  TrainControls& controls = drive_->controls;
  // Letting go does not restore the slider: the demand stays at -1, which going forward caps the
  // speed at 0, so the train only coasts until Throttle is called.
  if (held) controls.throttle = -1.0f;
  controls.brake = held;
}

void TrainTrial::ReverseDirection() {
  TrainControls& controls = drive_->controls;
  controls.reverseDone = false;
  controls.direction = -controls.direction;
}

void TrainTrial::ThrowSwitch(const std::string& name) {
  // An unknown name, or a switch without an object or handler, is passed over silently.
  if (const TrackLayout::Switch* sw = layout_->FindSwitch(name); sw && sw->object)
    if (auto* handler = sw->object->GetComponent<TrackChangeHandler>()) handler->OnChangeTrackClick();
}

TrainMovementScript& TrainTrial::drive() const { return *drive_; }
float TrainTrial::speed() const { return drive_->m_fTrainSpeed; }
bool TrainTrial::frozen() const { return TrainMovementScript::InfreezeState; }

std::vector<engine::Rigidbody*> TrainTrial::Bodies() const {
  std::vector<engine::Rigidbody*> out;
  for (engine::Transform* car : train_->transform().children())
    for (auto* rb : car->gameObject().GetComponentsInChildren<engine::Rigidbody>()) out.push_back(rb);
  return out;
}

bool TrainTrial::AllBodiesAtRest(float tolerance) const {
  for (engine::Transform* car : train_->transform().children())
    if (auto* rb = car->gameObject().GetComponent<engine::Rigidbody>(); !rb || !rb->isKinematic()) return false;
  return std::all_of(wheels_.begin(), wheels_.end(),
                     [&](const auto& w) { return !w || glm::length(w->velocity()) <= tolerance; });
}

float TrainTrial::ForwardVelocity() const {
  const engine::Rigidbody* lead = wheels_.empty() ? nullptr : wheels_[0].get();
  if (!lead) return 0.0f;
  const auto where = layout_->Locate(lead->transform().position());
  if (!where.route) return 0.0f;
  const engine::Quaternion along = layout_->WorldRotation(where.route->name, where.at.distance);
  // The dot product restores the sign that the speed value lacks: on track heading along +z, a
  // velocity of (0, 0, -2) gives -2, while its speed value is 0.
  return glm::dot(lead->velocity(), along * engine::Vector3(0, 0, 1));
}

TrainTrial::WheelCheck TrainTrial::CheckWheels() const {
  WheelCheck check;
  for (size_t i = 0; i < wheels_.size(); ++i) {
    const engine::Rigidbody* wheel = wheels_[i].get();
    if (!wheel) continue;
    const engine::Vector3 p = wheel->transform().position();
    const engine::Vector3 local = layout_->transform().InverseTransformPoint(p);
    // The groove nearest the wheel on any route: routes share their rails where a branch leaves.
    float bestLateral = 1e9f, bestVertical = 1e9f, bestScore = 1e9f;
    const TrackLayout::Route* bestRoute = nullptr;
    double bestDistance = 0.0;
    for (const TrackLayout::Route& r : layout_->routes) {
      const TrackPath::Projection at = r.path->Project(local);
      // The groove lies half the rail spacing to the wheel's own side, so a left wheel is compared
      // with minus half the spacing and a right one with plus half.
      const float lateral = at.lateral - wheelSides_[i] * RailProfile::kRailSpacing * 0.5f;
      const float vertical = at.vertical - wheelHeights_[i];
      const float score = std::hypot(std::hypot(lateral, vertical), at.planDistance);
      // On a tie, as on shared rails, the route listed first wins.
      if (score < bestScore) {
        bestScore = score;
        bestLateral = std::fabs(lateral);
        bestVertical = std::fabs(vertical);
        bestRoute = &r;
        bestDistance = at.distance;
      }
    }
    check.worstLateral = std::max(check.worstLateral, bestLateral);
    check.worstVertical = std::max(check.worstVertical, bestVertical);
    // The combined distance decides, not either offset alone: 0.2 sideways and 0.2 up make about
    // 0.28, which is over the limit. With no route at all the score stays at 1e9 and also counts
    // as derailed.
    if (bestScore > kDerailDistance) check.derailed = true;
    if (i == 0 && bestRoute) {
      check.leadRoute = bestRoute->name;
      check.leadDistance = bestDistance;
    }
  }
  return check;
}

namespace {
constexpr float kFullThrottle = 3.0f;  // the slider's top
constexpr double kSettle = 0.5;        // seconds for the train to settle into the grooves
// Ceilings in simulated seconds, so that a phase whose goal is never reached still ends.
constexpr double kMaxAcceleration = 150.0, kMaxBraking = 60.0, kMaxBranchRun = 120.0;

// Merges only the offsets and the derailed flag; the lead route and distance in Report::worst stay
// at their defaults.
void Worst(TrainTrial::WheelCheck& into, const TrainTrial::WheelCheck& c) {
  into.worstLateral = std::max(into.worstLateral, c.worstLateral);
  into.worstVertical = std::max(into.worstVertical, c.worstVertical);
  into.derailed = into.derailed || c.derailed;
}
}  // namespace

template <class F>
double TrainTrial::RunWhile(Report& report, double limit, F keepGoing) {
  double time = 0.0;
  // keepGoing is asked before each step and so sees the result of the one before; the last step's
  // result is not shown to it. Whole steps may overrun the limit: steps of 0.02 with a limit of
  // 0.05 run three times and return 0.06. The small margin keeps rounding in the sum from adding a
  // step.
  while (time < limit - 1e-9 && keepGoing()) {
    Step();
    time += fixedStep();
    report.simulated += fixedStep();
    report.speeds.push_back(speed());
    Worst(report.worst, CheckWheels());
  }
  return time;
}

TrainTrial::Report TrainTrial::RunToCapStopAndReverse(double holdSeconds, double reverseSeconds) {
  Report r;
  const float cap = description_.maxSpeedOfTrain;
  RunWhile(r, kSettle, [] { return true; });
  Throttle(kFullThrottle);
  const double accelerating = RunWhile(r, kMaxAcceleration, [&] { return speed() < cap; });
  // RunWhile also ends at its time limit, so the goal is tested again. Returning here leaves
  // capTime at -1 and skips the later phases.
  if (speed() < cap) return r;
  r.capTime = accelerating;
  // Both start from a real reading, since a minimum left at its default 0 could never rise.
  r.holdMin = r.holdMax = speed();
  RunWhile(r, holdSeconds, [&] {
    r.holdMin = std::min(r.holdMin, speed());
    r.holdMax = std::max(r.holdMax, speed());
    return true;
  });
  Brake(true);
  const double braking = RunWhile(r, kMaxBraking, [&] { return !frozen(); });
  if (!frozen()) return r;
  r.brakeTime = braking;
  RunWhile(r, 1.0, [] { return true; });
  r.frozenStill = AllBodiesAtRest(0.05f);
  Brake(false);
  // The drive copies the brake only after its freeze test. Opened in the same step, the throttle
  // would release the train and the stale brake flag would freeze it again at once.
  RunWhile(r, fixedStep(), [] { return true; });  // the drive sees the brake let go before the throttle is touched
  ReverseDirection();
  Throttle(kFullThrottle);
  RunWhile(r, reverseSeconds, [&] {
    r.reverseMax = std::max(r.reverseMax, speed());
    return true;
  });
  r.backedUp = ForwardVelocity() < -1.0f;
  return r;
}

TrainTrial::Report TrainTrial::RunOntoBranch(const std::string& switchName, double pastSwitch) {
  Report r;
  RunWhile(r, kSettle, [] { return true; });
  ThrowSwitch(switchName);
  Throttle(kFullThrottle);
  const float cap = description_.maxSpeedOfTrain;
  RunWhile(r, kMaxBranchRun, [&] {
    const WheelCheck c = CheckWheels();
    // The settling time is taken off: a cap reached at 12.5 simulated seconds is reported as 12.
    if (r.capTime < 0.0 && speed() >= cap) r.capTime = r.simulated - kSettle;
    // The branch route bears the switch's name. A switchSpeed of 0 means not yet recorded, so the
    // first nonzero reading on the branch is kept.
    if (c.leadRoute == switchName && r.switchSpeed == 0.0f) r.switchSpeed = speed();
    return !(c.leadRoute == switchName && c.leadDistance >= pastSwitch);
  });
  // Checked afresh because the run may have ended on its time limit with the lead wheel still on
  // the main line.
  r.onBranch = CheckWheels().leadRoute == switchName;
  return r;
}
