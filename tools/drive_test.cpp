// Drives the game's trains on a test track and reports how they behave: time to reach
// their top speed, how well they hold it, the stop, the reverse, and how far any wheel
// strays from its rail; with --branch the switch is thrown and the train takes the branch;
// with --feel the figures a driver feels: the move-off, 0 to top speed, what coasting loses
// and the stop from 80.
//
//   drive_test [--train N] [--track FILE] [--branch | --feel] [--cap SPEED] [--trace PREFIX]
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
  bool feel = false;
  float cap = 0.0f;  // overrides the trains' top speed, to probe the rails' margins
  std::string trace;
};

constexpr double kStart = 160.0;  // the train's front on the test track's first straight

// Seconds stepped while keepGoing() holds, at most `limit`.
template <class F>
double StepWhile(TrainTrial& t, double limit, F keepGoing) {
  double time = 0.0;
  while (time < limit && keepGoing()) {
    t.Step();
    time += t.fixedStep();
  }
  return time;
}

// Seconds at a low throttle until the read-out first shows movement; 0 to top speed; speed
// value lost over 20 s of coasting from the top; seconds and metres of braking from 80.

void Feel(const TrackDescription& track, const TrainDescription& train) {
  engine::World world;
  TrainTrial t(world, track, train, kStart);
  StepWhile(t, 0.5, [] { return true; });
  t.Throttle(0.3f);
  const double moveOff = StepWhile(t, 30.0, [&] { return t.speed() < 1.0f; });
  t.Throttle(0.0f);
  t.Brake(true);
  StepWhile(t, 30.0, [&] { return !t.frozen(); });
  t.Brake(false);
  t.Step();
  t.Throttle(3.0f);
  const double toTop = StepWhile(t, 150.0, [&] { return t.speed() < train.maxSpeedOfTrain; });
  const float top = t.speed();
  t.Throttle(0.0f);
  StepWhile(t, 20.0, [] { return true; });
  const float coasted = top - t.speed();
  // Down (or up) to 80 first, then a fresh application of the brake.
  t.Brake(t.speed() > 80.0f);
  StepWhile(t, 60.0, [&] { return t.speed() > 80.0f; });
  t.Brake(false);
  t.Throttle(3.0f);
  StepWhile(t, 60.0, [&] { return t.speed() < 80.0f; });
  t.Throttle(0.0f);
  const engine::Transform& engineCar = t.drive()._EngineRigidBody->transform();
  const engine::Vector3 from = engineCar.position();
  t.Brake(true);
  const double stop = StepWhile(t, 60.0, [&] { return !t.frozen(); });
  const float metres = glm::length(engineCar.position() - from);
  std::printf("%5d %4.0f %9.1f %8.1f %11.0f %11.1f %12.0f\n", train.number, train.maxSpeedOfTrain, moveOff, toTop,
              coasted, stop, metres);
}

TrainTrial::Report Drive(const TrackDescription& track, const TrainDescription& train, const Options& o,
                         double& wallSeconds) {
  engine::World world;
  const auto start = std::chrono::steady_clock::now();
  TrainTrial t(world, track, train, kStart);
  TrainTrial::Report r = o.branch ? t.RunOntoBranch("Switch1", 250.0) : t.RunToCapStopAndReverse(10.0, 15.0);
  wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!o.trace.empty()) {
    std::ofstream trace(o.trace + "_" + std::to_string(train.number) + (o.branch ? "_branch" : "") + ".csv");
    for (size_t i = 0; i < r.speeds.size(); ++i) trace << (i + 1) * t.fixedStep() << ',' << r.speeds[i] << '\n';
  }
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
    } else if (a == "--cap" && i + 1 < argc) {
      o.cap = static_cast<float>(std::atof(argv[++i]));
    } else if (a == "--branch") {
      o.branch = true;
    } else if (a == "--feel") {
      o.feel = true;
    } else {
      std::fprintf(stderr, "usage: drive_test [--train N] [--track FILE] [--branch | --feel] [--cap SPEED] [--trace PREFIX]\n");
      return 2;
    }
  }
  engine::Settings::UseInMemory();
  const auto track = TrackDescription::Load(o.track);
  const auto trains = TrainDescription::LoadAll(o.trains);
  if (!track || trains.empty()) return 1;
  if (o.feel) {
    std::printf("train top  moveoff_s  0-top_s  coast20s_lost  stop80_s  stop80_m\n");
    for (const TrainDescription& d : trains)
      if (o.train == 0 || d.number == o.train) Feel(*track, d);
    return 0;
  }
  bool ok = true;
  std::printf("train cap  reach_s hold_min hold_max brake_s still reverse_max backed at_switch branch lateral_m vertical_m "
              "derailed sim/wall\n");
  for (TrainDescription d : trains) {
    if (o.train != 0 && d.number != o.train) continue;
    if (o.cap > 0.0f) d.maxSpeedOfTrain = o.cap;
    double wall = 0.0;
    const TrainTrial::Report r = Drive(*track, d, o, wall);
    const bool good = r.capTime >= 0 && !r.worst.derailed &&
                      (o.branch ? r.onBranch : (r.frozenStill && r.backedUp && r.holdMin >= d.maxSpeedOfTrain - 3));
    ok = ok && good;
    std::printf("%5d %4.0f %7.1f %8.0f %8.0f %7.1f %5s %11.0f %6s %9.0f %6s %9.3f %10.3f %8s %8.0f%s\n", d.number,
                d.maxSpeedOfTrain, r.capTime, r.holdMin, r.holdMax, r.brakeTime, r.frozenStill ? "yes" : "no",
                r.reverseMax, r.backedUp ? "yes" : "no", r.switchSpeed, r.onBranch ? "yes" : "-", r.worst.worstLateral,
                r.worst.worstVertical, r.worst.derailed ? "YES" : "no", r.simulated / wall, good ? "" : "  <-- FAIL");
  }
  return ok ? 0 : 1;
}
