// Settings store latency on the local disk: each write is committed before it returns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <engine/SettingsStore.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A store in a fresh folder below the system temp folder, with the game's 50 levels of stars in it.
struct DiskStore {
  // The random suffix keeps runs apart, so a store does not start with the values of an earlier
  // run.
  fs::path dir = fs::temp_directory_path() / ("railrun-bench-" + std::to_string(std::random_device{}()));
  std::unique_ptr<engine::SettingsStore> store;
  DiskStore() {
    fs::create_directories(dir);
    store = std::make_unique<engine::SettingsStore>((dir / "settings.db").string());
    // Levels 1 to 50 hold a value before timing, so reads find their key and writes replace a
    // value instead of adding one.
    for (int level = 1; level <= 50; ++level) store->SetInt("StarsGainedInEachLevel" + std::to_string(level), 2);
  }
  ~DiskStore() {
    // The store must be gone before its folder is removed; left to the member's own destruction,
    // it would outlive this body.
    store.reset();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// Times every call on its own and reports the median and the 99th percentile.
template <class Op>
void TimeEach(benchmark::State& state, Op op) {
  std::vector<double> samples;
  int i = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    op(i++);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Only the call itself counts; the benchmarks are registered with UseManualTime, which takes
    // this value.
    state.SetIterationTime(seconds);
    samples.push_back(seconds);
  }
  std::sort(samples.begin(), samples.end());
  // Takes the lower rank without interpolating: of 1,000 samples, 0.99 * 999 = 989.01 picks index
  // 989.
  auto at = [&](double q) { return samples[static_cast<size_t>(q * static_cast<double>(samples.size() - 1))]; };
  state.counters["median_us"] = at(0.5) * 1e6;
  state.counters["p99_us"] = at(0.99) * 1e6;
}

void BM_SetInt(benchmark::State& state) {
  DiskStore s;
  // Level 1 gets 0 at i = 0 and 2 at i = 50, so from the second round on each write changes its
  // key's value.
  TimeEach(state, [&](int i) { s.store->SetInt("StarsGainedInEachLevel" + std::to_string(i % 50 + 1), i % 4); });
}
void BM_SetString(benchmark::State& state) {
  DiskStore s;
  TimeEach(state, [&](int i) { s.store->SetString("UnlockedTrainString", i % 2 ? "1100000000" : "1110000000"); });
}
void BM_GetInt(benchmark::State& state) {
  DiskStore s;
  TimeEach(state, [&](int i) {
    benchmark::DoNotOptimize(s.store->GetInt("StarsGainedInEachLevel" + std::to_string(i % 50 + 1)));
  });
}
void BM_GetString(benchmark::State& state) {
  DiskStore s;
  s.store->SetString("UnlockedTrainString", "1100000000");
  TimeEach(state, [&](int) { benchmark::DoNotOptimize(s.store->GetString("UnlockedTrainString")); });
}
BENCHMARK(BM_SetInt)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetString)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetInt)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetString)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
