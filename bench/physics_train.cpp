// The longest train on a 3 km track: the cost of one physics step with all its bodies, and
// how fast a five-minute drive runs headless.
#include <benchmark/benchmark.h>

#include <chrono>

#include <engine/SettingsStore.h>
#include <engine/World.h>
#include <engine/platform/PhysicsSystem.h>

#include "train/TrainDescription.h"
#include "train/TrainTrial.h"

namespace {

// A 3 km loop (two straights and two half circles), so a train can run on for ever.
TrackDescription Loop3km() {
  TrackDescription d;
  d.name = "Loop3km";
  constexpr double kRadius = 300.0, kStraight = 1500.0 - 3.14159265358979 * kRadius;
  for (int half = 0; half < 2; ++half) {
    TrackSegment straight;
    straight.length = kStraight;
    TrackSegment curve;
    curve.type = TrackSegment::Type::Curve;
    curve.radius = kRadius;
    curve.angle = 180.0;
    curve.right = true;
    d.route.push_back(straight);
    d.route.push_back(curve);
  }
  return d;
}

TrainDescription LongestTrain() {
  auto trains = TrainDescription::LoadAll(std::string(RAILRUN_CONTENT_DIR) + "/trains");
  TrainDescription longest = trains.front();
  for (const TrainDescription& t : trains)
    if (t.wagons > longest.wagons) longest = t;
  return longest;
}

constexpr double kFront = 200.0;

void BM_PhysicsStepLongestTrain(benchmark::State& state) {
  engine::Settings::UseInMemory();
  engine::World world;
  TrainTrial trial(world, Loop3km(), LongestTrain(), kFront);
  trial.Throttle(3.0f);
  trial.Step(1500);  // half a minute: at speed, every contact live
  auto& physics = engine::PhysicsSystem::Of(world);
  for (auto _ : state) trial.Step();
  const auto stats = physics.stats();
  state.counters["bodies"] = stats.bodies;
  state.counters["rail_pieces"] = stats.staticColliders;
  state.counters["speed"] = trial.speed();
}
BENCHMARK(BM_PhysicsStepLongestTrain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Five minutes at 60 frames a second: away at full throttle, brake to a stand, away again.
void BM_FiveMinuteDrive(benchmark::State& state) {
  engine::Settings::UseInMemory();
  double simulated = 0.0, wall = 0.0;
  for (auto _ : state) {
    engine::World world;
    TrainTrial trial(world, Loop3km(), LongestTrain(), kFront);
    const auto start = std::chrono::steady_clock::now();
    constexpr float kFrame = 1.0f / 60.0f;
    trial.Throttle(3.0f);
    for (int frame = 0; frame < 300 * 60; ++frame) {
      if (frame == 200 * 60) trial.Brake(true);
      if (frame == 240 * 60) trial.Brake(false);
      if (frame == 241 * 60) trial.Throttle(3.0f);
      world.Frame(kFrame);
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += world.time();
  }
  state.counters["sim_s_per_wall_s"] = simulated / wall;
}
BENCHMARK(BM_FiveMinuteDrive)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
