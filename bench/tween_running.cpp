// 1,000 running tweens stepped once per frame.
#include <benchmark/benchmark.h>

#include <engine/World.h>
#include <engine/tween/Tween.h>
#include <engine/tween/TweenSystem.h>
#include <engine/ui/Image.h>

namespace {

constexpr int kTweens = 1000;

void BM_ThousandTweensStep(benchmark::State& state) {
  engine::World world;
  auto& tweens = world.AddSystem(std::make_unique<engine::TweenSystem>());
  engine::Object& parent = engine::Object::Create("Page");
  for (int i = 0; i < kTweens; ++i) {
    engine::Object& obj = engine::Object::Create("T" + std::to_string(i), &parent.transform());
    engine::TweenOptions o;
    // Durations run from 0.5 s to 1.499 s, so the tweens do not all turn round on the same frame.
    o.time = 0.5f + 0.001f * i;
    o.ease = static_cast<engine::Ease>(i % 33);
    // Ping-pong keeps the tweens going however many iterations are timed; the counter at the end
    // reports how many still run.
    o.loop = engine::LoopType::PingPong;
    switch (i % 4) {
      case 0: engine::Tween::MoveTo(obj, engine::Vector3(10, 20, 0), o); break;
      case 1: engine::Tween::ScaleTo(obj, engine::Vector3(1.2f), o); break;
      case 2: engine::Tween::RotateTo(obj, engine::Vector3(0, 90, 0), o); break;
      default:
        obj.AddComponent<engine::Image>();
        engine::Tween::FadeTo(obj, 0.0f, o);
        break;
    }
  }
  // One whole frame runs before timing. The loop then calls only the tween system, so the rest of
  // the world's frame stays out of the result.
  world.Frame(1.0f / 60.0f);
  for (auto _ : state) tweens.AfterUpdate();
  state.counters["tweens"] = static_cast<double>(tweens.runningCount());
}

BENCHMARK(BM_ThousandTweensStep)->Unit(benchmark::kMicrosecond);

}  // namespace
