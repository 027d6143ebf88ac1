// Object::Find by name among 10,000 objects, counting heap allocations made while finding.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <engine/Object.h>
#include <engine/SettingsStore.h>
#include <engine/World.h>

namespace {
std::atomic<long long> gAllocations{0};
// Out of line, so that the compiler does not pair the operators below with malloc and free itself.
[[gnu::noinline]] void* Acquire(std::size_t size) { return std::malloc(size ? size : 1); }
[[gnu::noinline]] void Release(void* p) { std::free(p); }
}  // namespace

// Every allocation of the program is counted.
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = Acquire(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }

namespace {

constexpr int kObjects = 10000;

// 10,000 objects; every tenth shares the name "Crowd" and all but the last of those are inactive.
struct Scene {
  engine::World world;
  Scene() {
    engine::Settings::UseInMemory();
    for (int i = 0; i < kObjects; ++i) {
      const bool crowd = i % 10 == 0;
      engine::Object& obj = engine::Object::Create(crowd ? "Crowd" : "Obj" + std::to_string(i));
      if (crowd && i < kObjects - 10) obj.SetActive(false);
    }
  }
};

void FindLoop(benchmark::State& state, const char* name, bool expectFound) {
  Scene scene;
  const std::string_view target = name;
  {
    const long long probe = gAllocations.load();
    std::string heap(100, 'x');
    benchmark::DoNotOptimize(heap.data());
    if (gAllocations.load() == probe) state.SkipWithError("the allocation counter sees nothing");
  }
  const long long before = gAllocations.load();
  for (auto _ : state) {
    engine::Object* found = engine::Object::Find(target);
    benchmark::DoNotOptimize(found);
    if ((found != nullptr) != expectFound) state.SkipWithError("wrong result");
  }
  const long long allocations = gAllocations.load() - before;
  state.counters["allocs_per_find"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  if (allocations != 0) state.SkipWithError("Find allocated");
}

void BM_FindLastCreated(benchmark::State& state) { FindLoop(state, "Obj9999", true); }
void BM_FindMissing(benchmark::State& state) { FindLoop(state, "NoSuchObject", false); }
// The only active one of 1,000 objects with the same name.
void BM_FindAmongInactiveNamesakes(benchmark::State& state) { FindLoop(state, "Crowd", true); }
BENCHMARK(BM_FindLastCreated);
BENCHMARK(BM_FindMissing);
BENCHMARK(BM_FindAmongInactiveNamesakes);

}  // namespace
