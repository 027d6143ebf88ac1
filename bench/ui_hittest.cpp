// Press and release hit-tests of the click reader over a screen of 500 UI images.
#include <benchmark/benchmark.h>

#include <engine/World.h>
#include <engine/input/InputSystem.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UISystem.h>

#include "core/GUIClickEvent.h"

namespace {

constexpr int kImages = 500;

// 25 x 20 buttons of 48 x 32 pixels over a 1280 x 720 screen, in rows under a few panels.
struct Screen {
  explicit Screen(bool withUISystem) {
    input = &world.AddSystem(std::make_unique<engine::InputSystem>());
    if (withUISystem) world.AddSystem(std::make_unique<engine::UISystem>());
    engine::Object& canvas = engine::Object::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    for (int row = 0; row < 20; ++row) {
      engine::Object& panel = engine::Object::Create("Row" + std::to_string(row), &canvas.transform());
      for (int col = 0; col < kImages / 20; ++col) {
        engine::Object& b = engine::Object::Create("B" + std::to_string(row * 25 + col), &panel.transform());
        b.transform().setPosition(engine::Vector3(26.0f + 51.0f * col, 18.0f + 36.0f * row, 0.0f));
        b.AddComponent<engine::RectTransform>().setSizeDelta(engine::Vector2(48, 32));
        b.AddComponent<engine::Image>();
      }
    }
    engine::Object::Create("Input").AddComponent<GUIClickEvent>();
    world.Frame(1.0f / 60.0f);
  }
  engine::World world;
  engine::InputSystem* input;
};

// One touch: the frame it goes down in and the frame it comes up in.
void Touches(benchmark::State& state, bool withUISystem, bool touch) {
  Screen screen(withUISystem);
  const engine::Vector2 at(640, 360);
  for (auto _ : state) {
    if (touch) screen.input->TouchDown(0, at);
    screen.world.Frame(1.0f / 60.0f);
    if (touch) screen.input->TouchUp(0, at);
    screen.world.Frame(1.0f / 60.0f);
  }
  state.SetLabel("per touch (press frame + release frame)");
}

void BM_PressAndRelease(benchmark::State& state) { Touches(state, false, true); }
void BM_TwoIdleFrames(benchmark::State& state) { Touches(state, false, false); }
void BM_PressAndReleaseWithPointerEvents(benchmark::State& state) { Touches(state, true, true); }

// A burst of taps by as many fingers in one frame (a replayed input script can hold thousands):
// each costs the same however many came with it.
void BM_BurstOfTaps(benchmark::State& state) {
  Screen screen(true);
  const int taps = static_cast<int>(state.range(0));
  const engine::Vector2 at(640, 360);
  for (auto _ : state) {
    for (int finger = 0; finger < taps; ++finger) {
      screen.input->TouchDown(finger, at);
      screen.input->TouchUp(finger, at);
    }
    screen.world.Frame(1.0f / 60.0f);
    screen.world.Frame(1.0f / 60.0f);
  }
  state.SetComplexityN(taps);
  state.SetLabel("per burst (press frame + release frame)");
}

BENCHMARK(BM_PressAndRelease)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoIdleFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PressAndReleaseWithPointerEvents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BurstOfTaps)->RangeMultiplier(4)->Range(256, 16384)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
