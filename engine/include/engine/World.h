#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/System.h"

namespace engine {

// Owns every object and runs the frame loop. One world is current at a time
// (the game has one; each test makes its own).
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  // Runs one frame of `unscaledDelta` seconds.
  void Frame(float unscaledDelta);
  // Raises OnApplicationPause / OnApplicationQuit on every running component.
  void SetApplicationPaused(bool paused);
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Objects in creation order (destroyed ones leave at the end of the frame).
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
  Object* FindObject(std::string_view name) const;

  // Clock (see Time).
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  long long frameCount() const { return frameCount_; }
  int physicsStepsThisFrame() const { return stepsThisFrame_; }

  // Scene state.
  const SceneInfo& activeScene() const { return activeScene_; }
  int activeSceneHandle() const { return sceneHandle_; }

  // While building, new objects do not wake; EndBuild wakes what was made.
  void BeginBuild() { ++building_; }
  void EndBuild();
  // Destroys at once, with its children, an object made by the build under way (it has not
  // woken): what a refused document made leaves no trace.
  void Discard(Object& obj);

  // What the engine's own classes tell the world; defined in the engine's sources.
  struct Hooks;

 private:
  friend class WorldSetup;  // the first scene, loaded outside the frame loop
  static constexpr int kPersistentScene = -1;
  struct Scheduled {
    Ref<Component> target;
    std::string method;
    double due;
    uint64_t order;
  };
  struct Routine {
    Ref<Component> owner;
    Coroutine::Handle handle;
  };
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  void Wake(Object& obj);
  void WakeTree(Object& root);
  void Enter(Component& c);
  void Leave(Component& c);
  void RunStarts();
  template <class Fn>
  void ForEachRunning(Fn&& fn);
  template <class Fn>
  void ForEachSystem(Fn&& fn);
  void CompactRunList();
  void RunScheduled();
  void RunCoroutines();
  void ProcessDestroys();
  void DestroyNow(Object& obj);
  void DestroyComponentNow(Component& c);
  void UnloadScene();
  std::vector<Object*> SceneRoots() const;
  void FinishBuild(const std::vector<Object*>& made);
  // Loads a scene now (see WorldSetup::LoadSceneNow).
  bool LoadSceneNow(int buildIndex);

  std::vector<std::unique_ptr<System>> systems_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::unordered_map<std::string, std::vector<Object*>, StringHash, std::equal_to<>> byName_;
  std::vector<Component*> run_;  // running components, in the order they started running
  size_t runHoles_ = 0;
  int runPasses_ = 0;  // passes over run_ in progress
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Scheduled> scheduled_;
  uint64_t scheduleOrder_ = 0;
  std::vector<Routine> routines_;
  Coroutine::Handle runningCoroutine_{};
  std::vector<Object*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<Object*> built_;
  int building_ = 0;

  float deltaTime_ = 0.0f, unscaledDeltaTime_ = 0.0f, fixedDeltaTime_ = 0.02f, timeScale_ = 1.0f;
  double time_ = 0.0, unscaledTime_ = 0.0, fixedAccumulator_ = 0.0;
  long long frameCount_ = 0;
  int stepsThisFrame_ = 0;
  bool inFixedStep_ = false;
  bool quitRequested_ = false;
  uint64_t nextObjectId_ = 1;

  SceneInfo activeScene_;
  int sceneHandle_ = 0;
  int pendingScene_ = -1;
  std::shared_ptr<AsyncOperation> pendingOp_;
  int asyncFrames_ = 0;
};

}  // namespace engine
