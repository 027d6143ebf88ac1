// Drives the game's trains on a test track and reports how they behave: time to reach
// their top speed, how well they hold it, the stop, the reverse, and how far any wheel
// strays from its rail; with --branch the switch is thrown and the train takes the branch.
//
//   drive_test [--train N] [--track FILE] [--branch] [--trace FILE]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <engine/Log.h>
#include <engine/SettingsStore.h>
#include <engine/World.h>

#include "train/TrainMovementScript.h"
#include "train/TrainTrial.h"

namespace {

struct Options {
  int train = 0;  // 0: all
  std::string track = std::string(RAILRUN_CONTENT_DIR) + "/tracks/TestTrack.json";
  std::string trains = std::string(RAILRUN_CONTENT_DIR) + "/trains";
  bool branch = false;
  std::string trace;
};

struct Report {
  double capTime = -1, holdMin = 1e9, holdMax = -1, brakeTime = -1, reverseMax = 0;
  bool frozenStill = false, backedUp = false, onBranch = false;
  TrainTrial::WheelCheck worst;
  double wallSeconds = 0, simSeconds = 0;
};

void Worst(TrainTrial::WheelCheck& into, const TrainTrial::WheelCheck& c) {
  into.worstLateral = std::max(into.worstLateral, c.worstLateral);
  into.worstVertical = std::max(into.worstVertical, c.worstVertical);
  into.derailed = into.derailed || c.derailed;
}

// Steps while `keepGoing` holds, at most `limit` seconds; checks the wheels every step.
template <class F>
double RunWhile(TrainTrial& t, Report& r, double limit, std::ofstream* trace, F keepGoing) {
  double time = 0;
  while (time < limit && keepGoing()) {
    t.Step();
    time += t.fixedStep();
    r.simSeconds += t.fixedStep();
    const auto c = t.CheckWheels();
    Worst(r.worst, c);
    if (trace && *trace)
      *trace << r.simSeconds << ',' << t.speed() << ',' << t.drive()._fTrainMoveVelocity << ',' << c.worstLateral
             << ',' << c.worstVertical << ',' << c.leadRoute << ',' << c.leadDistance << '\n';
  }
  return time;
}

Report Drive(const TrackDescription& track, const TrainDescription& train, const Options& o) {
  engine::World world;
  Report r;
  std::ofstream trace;
  if (!o.trace.empty()) trace.open(o.trace + "_" + std::to_string(train.number) + (o.branch ? "_branch" : "") + ".csv");
  const auto start = std::chrono::steady_clock::now();
  TrainTrial t(world, track, train, 160.0);
  t.Step(25);  // settle on the rails
  const float cap = train.maxSpeedOfTrain;
  if (o.branch) t.ThrowSwitch("Switch1");
  t.Throttle(3.0f);  // the slider at the top of its travel
  r.capTime = RunWhile(t, r, 150.0, &trace, [&] { return t.speed() < cap; });
  if (t.speed() < cap) r.capTime = -1;
  if (o.branch) {
    RunWhile(t, r, 120.0, &trace, [&] { return t.CheckWheels().leadRoute != "Switch1" || t.CheckWheels().leadDistance < 250; });
    r.onBranch = t.CheckWheels().leadRoute == "Switch1";
  } else {
    RunWhile(t, r, 10.0, &trace, [&] {
      r.holdMin = std::min<double>(r.holdMin, t.speed());
      r.holdMax = std::max<double>(r.holdMax, t.speed());
      return true;
    });
    t.Brake(true);
    r.brakeTime = RunWhile(t, r, 60.0, &trace, [&] { return !t.frozen(); });
    RunWhile(t, r, 1.0, &trace, [] { return true; });
    r.frozenStill = t.frozen() && t.AllBodiesAtRest(0.05f);
    t.Brake(false);
    t.Step();  // the drive sees the brake let go before the throttle is touched
    t.ReverseDirection();
    t.Throttle(3.0f);
    RunWhile(t, r, 15.0, &trace, [&] {
      r.reverseMax = std::max<double>(r.reverseMax, t.speed());
      return true;
    });
    r.backedUp = t.ForwardVelocity() < -1.0f;
  }
  r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--train" && i + 1 < argc) {
      o.train = std::atoi(argv[++i]);
    } else if (a == "--track" && i + 1 < argc) {
      o.track = argv[++i];
    } else if (a == "--trace" && i + 1 < argc) {
      o.trace = argv[++i];
    } else if (a == "--branch") {
      o.branch = true;
    } else {
      std::fprintf(stderr, "usage: drive_test [--train N] [--track FILE] [--branch] [--trace PREFIX]\n");
      return 2;
    }
  }
  engine::Settings::UseInMemory();
  const auto track = TrackDescription::Load(o.track);
  const auto trains = TrainDescription::LoadAll(o.trains);
  if (!track || trains.empty()) return 1;
  bool ok = true;
  std::printf("train cap  reach_s hold_min hold_max brake_s still reverse_max backed branch lateral_m vertical_m derailed sim/wall\n");
  for (const TrainDescription& d : trains) {
    if (o.train != 0 && d.number != o.train) continue;
    const Report r = Drive(*track, d, o);
    const bool good = r.capTime >= 0 && !r.worst.derailed &&
                      (o.branch ? r.onBranch : (r.frozenStill && r.backedUp && r.holdMin >= d.maxSpeedOfTrain - 3));
    ok = ok && good;
    std::printf("%5d %4.0f %7.1f %8.0f %8.0f %7.1f %5s %11.0f %6s %6s %9.3f %10.3f %8s %8.0f%s\n", d.number,
                d.maxSpeedOfTrain, r.capTime, o.branch ? 0 : r.holdMin, o.branch ? 0 : r.holdMax, r.brakeTime,
                r.frozenStill ? "yes" : "no", r.reverseMax, r.backedUp ? "yes" : "no", r.onBranch ? "yes" : "-",
                r.worst.worstLateral, r.worst.worstVertical, r.worst.derailed ? "YES" : "no",
                r.simSeconds / r.wallSeconds, good ? "" : "  <-- FAIL");
  }
  return ok ? 0 : 1;
}
