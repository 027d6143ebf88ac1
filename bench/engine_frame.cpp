// Engine overhead of the per-frame component calls: 10,000 objects with one empty component each.
#include <benchmark/benchmark.h>

#include <string>

#include <engine/Object.h>
#include <engine/SettingsStore.h>
#include <engine/World.h>

namespace {

class Empty : public engine::Component {
  ENGINE_COMPONENT(Empty)
 public:
  void Update() override {}
  void LateUpdate() override {}
};

constexpr int kObjects = 10000;
constexpr int kCallsPerFrame = 2;  // Update and LateUpdate; the physics step is kept out

void BM_FrameWithEmptyComponents(benchmark::State& state) {
  engine::Settings::UseInMemory();
  engine::World world;
  world.setFixedDeltaTime(1e9f);
  for (int i = 0; i < kObjects; ++i) engine::Object::Create("Obj" + std::to_string(i)).AddComponent<Empty>();
  world.Frame(1.0f / 60.0f);  // every component starts
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  state.counters["calls"] = kObjects * kCallsPerFrame;
  state.counters["per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * kObjects * kCallsPerFrame,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithEmptyComponents)->Unit(benchmark::kMicrosecond);

// The same with one physics step per frame, so FixedUpdate joins the every-frame calls.
void BM_FrameWithPhysicsStep(benchmark::State& state) {
  engine::Settings::UseInMemory();
  engine::World world;
  world.setFixedDeltaTime(1.0f / 60.0f);
  for (int i = 0; i < kObjects; ++i) engine::Object::Create("Obj" + std::to_string(i)).AddComponent<Empty>();
  world.Frame(1.0f / 60.0f);
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  state.counters["per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kObjects * (kCallsPerFrame + 1),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
