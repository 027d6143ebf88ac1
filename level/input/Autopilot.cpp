#include "level/input/Autopilot.h"

#include <algorithm>
#include <cmath>

#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/Time.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/Rigidbody.h>

#include "core/ClickEventManager.h"
#include "core/GlobalVariables.h"
#include "level/input/ControlFinger.h"
#include "level/run/GamePlayManager.h"
#include "level/run/RunTrain.h"
#include "level/world/LevelBuilder.h"
#include "level/run/GameTimerHandler.h"
#include "level/run/LevelResult.h"
#include "level/input/TrainCab.h"
#include "track/TrackLayout.h"
#include "train/TrainMovementScript.h"
#include "track/TrainSignalController.h"

namespace {

constexpr double kTapInterval = 0.3, kThrottleInterval = 0.1;
constexpr double kSignalStandOff = 15.0;  // the front stops this far before a red signal
constexpr double kTurnSlack = 5.0;        // a stop this far short of a REV board will do

// The highest speed now from which the train can still be at `speed` at `point`.
float SpeedToReach(double point, double front, float now, float speed) {
  const double room = point - front - now * Autopilot::kReactionSeconds;
  return room <= 0.0 ? speed
                     : std::sqrt(speed * speed + 2.0f * Autopilot::kPlanDeceleration * static_cast<float>(room));
}

float SpeedOfValue(float value) { return std::sqrt(5.0f * std::max(0.0f, value)); }

}  // namespace

std::optional<double> Autopilot::Plan::Along(const std::string& route, double at) const {
  for (const Leg& leg : line)
    if (leg.route == route && leg.Holds(at)) return leg.At(at);
  return std::nullopt;
}

std::optional<size_t> Autopilot::Plan::LegAt(const std::string& route, double at, int direction, size_t from) const {
  std::optional<size_t> any;
  for (size_t k = from; k < line.size(); ++k) {
    if (line[k].route != route || line[k].direction != direction) continue;
    if (line[k].Holds(at)) return k;
    if (!any) any = k;  // run past its end
  }
  return any;
}

// The line runs along the main line and each branch that leads on to the last station; to a
// trailing switch's branch it runs on to the REV board and back to the switch.
void Autopilot::BuildLine(const LevelDescription& level, const TrackLayout& layout) {
  std::vector<Plan::Leg> legs;
  double leaves = 1e18;
  for (std::string route = level.stations.back().route;;) {
    legs.insert(legs.begin(), {route, 0.0, leaves});
    const TrackLayout::Switch* sw = route == "main" ? nullptr : layout.FindSwitch(route);
    if (!sw) break;
    leaves = sw->at;
    if (sw->trailing) {
      legs.insert(legs.begin(), {sw->route, 0.0, sw->at, -1});
      leaves = LevelBuilder::ReversePoint(*sw, level.ArmOf(sw->name));
    }
    route = sw->route;
  }
  // Each leg goes on where the one before it leaves off.
  int direction = 1;
  for (size_t k = 0; k < legs.size(); ++k) {
    Plan::Leg& leg = legs[k];
    if (leg.sign < 0) direction = -direction;
    leg.direction = direction;
    if (k == 0) continue;
    const Plan::Leg& before = legs[k - 1];
    const double entry = leg.sign < 0 ? before.leaves : 0.0;
    leg.offset = before.At(before.leaves) - leg.sign * entry;
  }
  plan_.line = std::move(legs);
}

bool Autopilot::MakePlan(GamePlayManager& run) {
  plan_ = Plan{};
  plan_.run = &run;
  const int number = GlobalVariables::iCurrentLevel;
  const auto level = LevelDescription::Find(number);
  const engine::Object* root = engine::Object::Find("Level" + std::to_string(number));
  TrackLayout* layout = root ? root->GetComponentInChildren<TrackLayout>() : nullptr;
  if (!level || !layout) {
    engine::Log::Error("Autopilot: no description or track for level " + std::to_string(number) + "; not driving");
    return false;
  }
  plan_.level = number;
  plan_.layout = layout;
  leg_ = 0;
  BuildLine(*level, *layout);
  for (const auto& s : level->speedLimits)
    if (auto at = plan_.Along(s.route, s.at)) plan_.limits.push_back({*at, s.limit});
  std::sort(plan_.limits.begin(), plan_.limits.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
  for (const auto& h : level->hornZones)
    if (auto at = plan_.Along(h.route, h.at)) plan_.horns.push_back({*at, *at + h.length});
  for (const auto& s : level->stations) {
    const auto at = plan_.Along(s.route, s.StopStart());
    plan_.stops.push_back(at.value_or(0.0) + s.stopLength * 0.5);
  }
  std::vector<TrainSignalController*> controllers = root->GetComponentsInChildren<TrainSignalController>(true);
  for (size_t i = 0; i < level->signals.size(); ++i) {
    const auto& s = level->signals[i];
    const auto at = plan_.Along(s.route, s.at);
    const std::string name = "SignalAlert" + std::to_string(i + 1);
    auto found = std::find_if(controllers.begin(), controllers.end(),
                              [&](TrainSignalController* c) { return c->gameObject().name() == name; });
    if (!at || found == controllers.end()) continue;
    plan_.signals.push_back({*at - kSignalStandOff, *found, (*found)->GetComponent<engine::BoxCollider>()});
  }
  for (const auto& s : level->switches) {
    const TrackLayout::Switch* sw = layout->FindSwitch(s.name);
    const auto from = sw ? plan_.Along(sw->route, LevelBuilder::ArmingZone(*sw, s.arm).from) : std::nullopt;
    if (from) plan_.switches.push_back({*from, *from + s.arm, sw->object});
  }
  return true;
}

double Autopilot::FrontAlongLine(const TrainMovementScript& drive) {
  const TrackLayout* layout = plan_.layout.get();
  const std::optional<RunTrain::End> lead = RunTrain::Leading();
  if (!drive._EngineRigidBody || !lead || !layout) return 0.0;
  const TrackLayout::Location at = layout->Locate(lead->at);
  if (!at.route) return 0.0;
  const auto leg = plan_.LegAt(at.route->name, at.at.distance, drive.controls.direction, leg_);
  if (!leg) return 0.0;
  leg_ = *leg;
  return plan_.line[leg_].At(at.at.distance);
}

void Autopilot::Poll(engine::InputSystem&) {
  hands().NextFrame();
  GamePlayManager* run = GamePlayManager::Instance.get();
  const TrainMovementScript* drive = TrainMovementScript::Instance.get();
  if (!run) {
    plan_.run.reset();
    havePlan_ = false;
    return;
  }
  if (plan_.run.get() != run) {
    // A new level run: no hand stays on the controls of the last one.
    ReleaseAll();
    braking_ = false;
    havePlan_ = MakePlan(*run);
    cannotDrive_ = !havePlan_;
    if (cannotDrive_ && options_.quitWhenDone) engine::Application::Quit();
  }
  if (LevelResult::Current().ended()) {
    Ended();
    return;
  }
  endedAt_ = -1.0;
  done_ = false;
  const eGAME_STATE state = GlobalVariables::mGameState;
  if (state == eGAME_STATE::Station && lastState_ != eGAME_STATE::Station) Stopped(*run);
  lastState_ = state;
  switch (state) {
    case eGAME_STATE::Instruction: Tutorial(); break;
    case eGAME_STATE::GamePlay:
      if (GamePlayManager::IsInstructionAvlaiable)
        Tutorial();
      else if (havePlan_ && drive)
        Apply(Drive(*run, *drive), *run);
      break;
    case eGAME_STATE::Station: HoldBrake(true); break;
    default: break;
  }
}

DriverHands& Autopilot::hands() {
  if (options_.throughTheHud) return fingers_;
  return cab_;
}

// Hands off; the run is done once the result's popup has had time to show.
void Autopilot::Ended() {
  ReleaseAll();
  const double now = engine::Time::unscaledTime();
  if (endedAt_ < 0.0) endedAt_ = now;
  if (done_ || now - endedAt_ < options_.quitDelay) return;
  done_ = true;
  if (options_.quitWhenDone) engine::Application::Quit();
}

void Autopilot::Stopped(const GamePlayManager& run) {
  const GameTimerHandler* timer = GameTimerHandler::Instance.get();
  engine::Log::Info("Autopilot: stopped at station " + std::to_string(run._iStationNo + 1) + " of " +
                    std::to_string(plan_.stops.size()) + " with " +
                    std::to_string(std::lround(timer ? timer->mf_LevelCompleteTimer : 0.0f)) + " s of the leg left, " +
                    std::to_string(run.mi_XPPoint) + " xp");
}

// The tutorial's hints: each is answered with the control it teaches; its own buttons (OK, the
// camera) are tapped on screen.
void Autopilot::Tutorial() {
  using S = e_INSTRUCTION_STATE;
  HoldHorn(false);
  if (!Ready(kTapInterval)) return;
  if (GlobalVariables::mGameState == eGAME_STATE::Instruction) {
    Tap("InsOkButton");
    return;
  }
  switch (GlobalVariables::mInsState) {
    case S::CameraButton: Tap("CameraButton"); break;
    case S::TimeForLevels:
    case S::SpeedLimit:
    case S::Speed:
    case S::XpPoints: Tap("InsOkButton"); break;
    case S::Accelration: TakeLever(3.0f); break;
    case S::Break: HoldBrake(true); break;
    default: break;  // a triggered hint about to stop the game
  }
}

Autopilot::Wants Autopilot::Drive(const GamePlayManager& run, const TrainMovementScript& drive) {
  Wants w;
  const double front = FrontAlongLine(drive);
  const engine::Rigidbody* wheel = drive._WheelRigidBodys.empty() ? nullptr : drive._WheelRigidBodys[0].get();
  const float v = wheel ? glm::length(wheel->velocity()) : 0.0f;
  const float value = drive.m_fTrainSpeed;
  const float limit = static_cast<float>(drive.m_iSpeedLimiterValue);
  const float top = drive._fMaxSpeedOfTrain;

  // The speed allowed here: the limit in force, lower limits ahead, the next stop and red signals.
  float allowed = SpeedOfValue(std::min(limit, top) - kLimitMargin);
  for (const Plan::Limit& l : plan_.limits)
    if (l.at > front && l.limit < limit)
      allowed =
          std::min(allowed, SpeedToReach(l.at, front, v, SpeedOfValue(static_cast<float>(l.limit) - kLimitMargin)));
  bool stopping = false;
  auto stopAt = [&](double point) {
    if (front >= point - 0.5) {
      stopping = true;
      allowed = 0.0f;
    } else {
      allowed = std::min(allowed, SpeedToReach(point, front, v, kFinalApproach));
    }
  };
  // Where the line turns back, at a REV board: stop there, then reverse.
  bool turning = false;
  for (size_t k = leg_; k + 1 < plan_.line.size(); ++k)
    if (plan_.line[k + 1].direction != plan_.line[k].direction) {
      const double point = plan_.line[k].At(plan_.line[k].leaves);
      stopAt(point);
      // The brake holds the train where it comes to rest, a little short of the board at most.
      turning = stopping || front >= point - kTurnSlack;
      break;
    }
  w.reverse = turning && value <= 0.0f;
  const size_t next = static_cast<size_t>(std::max(0, run._iStationNo));
  if (next < plan_.stops.size()) stopAt(plan_.stops[next]);
  for (const Plan::Signal& s : plan_.signals) {
    const TrainSignalController* c = s.controller.get();
    if (!c || front > s.stopAt + kSignalStandOff) continue;
    const bool alerted = !s.alert || !s.alert->enabled();
    if (alerted && !c->mb_IsEnableUpdate) continue;  // green for good
    // Stop for it unless it will have turned green by the time the train gets there.
    const float redLeft = alerted ? c->mf_TargetTime - c->mf_Timer : c->mf_TargetTime;
    const double toGo = s.stopAt - front;
    if (v > 1.0f && toGo / v > redLeft + 2.0) continue;
    stopAt(s.stopAt);
  }

  // Brake down to the allowed speed (and under the limit), with some slack either way.
  const bool over = value > limit;
  if (stopping || over || v > allowed + 0.3f)
    braking_ = true;
  else if (!braking_ || v < allowed - 0.3f)
    braking_ = false;
  w.brake = braking_;
  if (!w.brake) {
    const float cap = std::min(std::floor(allowed * allowed / 5.0f) - 1.0f, std::min(limit, top) - kLimitMargin);
    // Full throttle builds the drive's torque fastest; near the cap the slider caps the speed.
    if (cap >= 3.0f) w.throttle = cap - value > 8.0f ? 3.0f : std::min(3.0f, cap / top);
  }

  for (const Plan::Zone& z : plan_.horns) w.horn = w.horn || (front > z.from && front < z.to && run.mb_HornEnabled);
  for (const Plan::Switch& s : plan_.switches) {
    const engine::Object* sw = s.object.get();
    const bool thrown =
        sw && sw->transform().childCount() > 0 && !sw->transform().GetChild(0)->gameObject().activeSelf();
    // The lever's sides are the driver's, mirrored while reversing.
    if (!thrown && front > s.from && front < s.to + 2.0 && run.PathChanger_obj)
      w.push = run.AsTheDriverSees(run.mDirectionToChange);
  }
  return w;
}

void Autopilot::Apply(const Wants& w, GamePlayManager& run) {
  HoldBrake(w.brake);
  HoldHorn(w.horn);
  if (w.push != eDIRECTION_TO_CHANGE::None && Ready(kTapInterval)) hands().PushSwitchLever(w.push);
  if (w.reverse && Ready(kTapInterval)) hands().PressReverse();
  if (w.brake) return;
  const float now = TrainCab(run).Lever();
  // Taking the lever also releases a train frozen at a stand.
  const bool frozen = TrainMovementScript::InfreezeState && w.throttle > 0.0f;
  const double t = engine::Time::unscaledTime();
  if ((frozen || std::fabs(now - w.throttle) > 0.02f) && t - lastThrottle_ >= kThrottleInterval) {
    lastThrottle_ = t;
    TakeLever(w.throttle);
  }
}

void Autopilot::HoldBrake(bool want) {
  if (want != brakeHeld_ && hands().HoldBrake(want)) brakeHeld_ = want;
}

void Autopilot::HoldHorn(bool want) {
  if (want != hornHeld_ && hands().HoldHorn(want)) hornHeld_ = want;
}

// The lever's travel is a throttle of 0 to 3; it is never pushed hard against its stops.
void Autopilot::TakeLever(float throttle) {
  using ControlFinger::kInsideEnd;
  hands().TakeLever(std::clamp(throttle / 3.0f, kInsideEnd, 1.0f - kInsideEnd));
}

void Autopilot::Tap(const char* control) {
  if (fingers_.Tap(control)) return;
  // Without the tutorial's overlay on screen its OK button cannot be touched: answer by name.
  if (std::string_view(control) == "InsOkButton") {
    if (!answeredByName_) engine::Log::Info("Autopilot: no OK button on screen; answering the hints by its name");
    answeredByName_ = true;
    ClickEventManager::CheckGUIClick(control, nullptr);
  }
}

void Autopilot::ReleaseAll() {
  HoldBrake(false);
  HoldHorn(false);
}

bool Autopilot::Ready(double interval) {
  const double now = engine::Time::unscaledTime();
  if (now - lastAction_ < interval) return false;
  lastAction_ = now;
  return true;
}
