#pragma once
#include <benchmark/benchmark.h>
#include <engine/SceneManager.h>
#include <engine/World.h>
#include <engine/platform/Runner.h>
#include <engine/platform/WorldSetup.h>

#include <sys/resource.h>

#include <string_view>

// A window drawing as fast as it can: no vsync, no frame cap.
inline engine::Runner::Options Windowed() {
  engine::Runner::Options o;
  o.vsync = false;
  o.capFrames = false;
  return o;
}

// The window open on a scene; false (the benchmark skipped) without a display.
inline bool ShowScene(benchmark::State& state, engine::Runner& runner, engine::World& world, std::string_view scene) {
  runner.Start(world);
  if (!runner.windowed()) {
    state.SkipWithError("no display to render into");
    return false;
  }
  engine::WorldSetup::LoadSceneNow(world, engine::SceneManager::BuildIndexOf(scene));
  return true;
}

// CPU time of the whole process (the software rasteriser's threads included), in ms. On a
// busy machine the wall-clock frame time swings with the load; the work done does not.
inline double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
          static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3);
}
