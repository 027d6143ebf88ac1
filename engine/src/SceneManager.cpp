/*
 * Keeps the list of scenes by name and turns load calls into requests to the current world. A
 * scene's build index is its position in the registry, so it follows the order of registration.
 * Loading by name resolves to an index first; the builder itself is not run here but fetched
 * through FindSceneBuilder.
 */
#include "engine/SceneManager.h"

#include <vector>

#include "SceneBuilders.h"
#include "WorldHooks.h"
#include "engine/Log.h"

namespace engine {

namespace {
struct Entry {
  std::string name;
  SceneManager::Builder build;
};
std::vector<Entry>& Registry() {
  static std::vector<Entry> scenes;
  return scenes;
}
}  // namespace

// Registering a known name replaces its builder in place and keeps its index: "A", "B", "A" leaves
// A at 0, B at 1 and a count of 2.
void SceneManager::Register(std::string name, Builder build) {
  for (auto& e : Registry())
    if (e.name == name) {
      e.build = std::move(build);
      return;
    }
  Registry().push_back({std::move(name), std::move(build)});
}

int SceneManager::BuildIndexOf(std::string_view name) {
  const auto& r = Registry();
  for (size_t i = 0; i < r.size(); ++i)
    if (r[i].name == name) return static_cast<int>(i);
  return -1;
}

bool SceneManager::Exists(std::string_view name) { return BuildIndexOf(name) >= 0; }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Registry().size()); }

std::string SceneManager::NameOfBuildIndex(int index) {
  const auto& r = Registry();
  return index >= 0 && index < static_cast<int>(r.size()) ? r[static_cast<size_t>(index)].name : std::string();
}

// The pointer leads into the registry's vector, so use it before another scene is registered:
// growth can move the entries.
const SceneManager::Builder* FindSceneBuilder(std::string_view name) {
  for (const auto& e : Registry())
    if (e.name == name) return &e.build;
  return nullptr;
}

void SceneManager::LoadScene(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
    return;
  }
  LoadScene(index);
}

void SceneManager::LoadScene(int buildIndex) {
  // An index out of range yields an empty name, so this one test covers negative and too large
  // values; a scene registered under an empty name is refused as well.
  if (NameOfBuildIndex(buildIndex).empty()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  World::Hooks::RequestSceneLoad(World::Current(), buildIndex, nullptr);
}

// The returned operation is never null. For an unknown name the error is logged and no request is
// made for it.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
    return op;
  }
  World::Hooks::RequestSceneLoad(World::Current(), index, op);
  return op;
}

SceneInfo SceneManager::GetActiveScene() { return World::Current().activeScene(); }

Event<const SceneInfo&>& SceneManager::sceneLoaded() {
  static Event<const SceneInfo&> e;
  return e;
}
Event<const SceneInfo&>& SceneManager::sceneUnloaded() {
  static Event<const SceneInfo&> e;
  return e;
}

}  // namespace engine
