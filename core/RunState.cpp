#include "core/RunState.h"

#include <engine/SceneManager.h>

#include <vector>

namespace {

struct Entry {
  RunState::Lifetime lifetime;
  std::function<void()> reset;
};

// Filled while the program's statics are initialised, so it must exist before the first of them.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries = [] {
    // The old scene's objects are gone by now and the new scene's have not woken.
    engine::SceneManager::sceneUnloaded().Add([](const engine::SceneInfo&) { RunState::ResetScene(); });
    return std::vector<Entry>{};
  }();
  return entries;
}

void ResetWhere(bool (*matches)(RunState::Lifetime)) {
  for (const Entry& e : Entries())
    if (matches(e.lifetime)) e.reset();
}

}  // namespace

void RunState::Add(Lifetime lifetime, std::function<void()> reset) {
  Entries().push_back({lifetime, std::move(reset)});
}

void RunState::Reset() {
  ResetWhere([](Lifetime) { return true; });
}

void RunState::ResetScene() {
  ResetWhere([](Lifetime l) { return l == Lifetime::Scene; });
}
