/*
 * Runs the life of objects and components: waking, starting, updating and destroying them, with
 * delayed calls, coroutines and scene changes in between. Frame sets the order: starts, fixed
 * steps, updates, delayed calls, coroutines, late updates, queued destroys and last a pending
 * scene load. Enter and Leave keep the run list that the update passes walk; leaving only empties
 * a slot, so a pass can go on while components come and go. Destruction marks an object dead first
 * and frees it later, so loops that still hold its pointer can check it.
 */
#include "engine/World.h"

#include <malloc.h>

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "ApplicationState.h"
#include "SceneBuilders.h"
#include "WorldHooks.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/SettingsStore.h"

namespace engine {

namespace {
World* gCurrentWorld = nullptr;
constexpr double kMaxScaledFrame = 1.0 / 3.0;  // longest stretch of scaled time one frame may simulate
// Delays and frame times are floats: a wait of 0.3 s is due after three frames of 0.1 s.
constexpr double kDueTolerance = 1e-6;
}  // namespace

// The newest world becomes the current one. Destroying an older world does not change that, since
// the destructor clears the pointer only when it is its own.
World::World() { gCurrentWorld = this; }

World::~World() {
  // Tear down without events: the world is going away with everything in it.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  // Coroutine frames go first, while the objects their locals may refer to still exist.
  routines_.clear();
  for (auto& obj : objects_)
    if (obj) {
      obj->life_->alive = false;
      for (auto& c : obj->components_) c->life_->alive = false;
    }
  // By now every object and component is marked dead, so none of them still counts as alive while
  // the others are being freed.
  objects_.clear();
  systems_.clear();
  if (gCurrentWorld == this) gCurrentWorld = nullptr;
}

World& World::Current() {
  assert(gCurrentWorld && "no world");
  return *gCurrentWorld;
}
World* World::CurrentOrNull() { return gCurrentWorld; }

// ---- objects ---------------------------------------------------------------

Object* World::FindObject(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  // Several objects may share a name: the first active one in the list wins, and inactive ones are
  // passed over.
  for (Object* obj : it->second)
    if (obj->activeInHierarchy_) return obj;
  return nullptr;
}

// ---- lifecycle ---------------------------------------------------------------

void World::Enter(Component& c) {
  c.live_ = true;
  c.runSlot_ = static_cast<int>(run_.size());
  run_.push_back(&c);
  // Start is only queued here. Until RunStarts has set started_, ForEachRunning skips the
  // component.
  if (!c.started_) pendingStart_.emplace_back(&c);
  c.OnEnable();
}

void World::Leave(Component& c) {
  c.live_ = false;
  if (c.runSlot_ >= 0) {
    // The slot is emptied, not erased: closing the gap here would shift components under a pass
    // that is walking the list by index.
    run_[static_cast<size_t>(c.runSlot_)] = nullptr;
    c.runSlot_ = -1;
    ++runHoles_;
  }
  c.OnDisable();
}

void World::Wake(Object& obj) {
  // Components added during an Awake are handled by OnComponentAdded.
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    if (c.destroyed() || !obj.activeInHierarchy_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    // Awake may have disabled or destroyed the component, or already brought it in. Without the
    // live_ check it would get a second run slot and be updated twice a frame.
    if (c.enabled_ && !c.live_ && obj.activeInHierarchy_ && !c.destroyed()) Enter(c);
  }
}

void World::WakeTree(Object& root) {
  if (!root.activeInHierarchy_ || root.pendingDestroy_) return;
  Wake(root);
  // A copy, since an Awake may add or move children. A child that has moved to another parent
  // meanwhile is left out of this walk.
  const std::vector<Transform*> children = root.transform_.children_;
  for (Transform* child : children)
    if (child->parent_ == &root.transform_) WakeTree(child->gameObject());
}

void World::EndBuild() {
  assert(building_ > 0);
  // Builds nest, and only the outermost end wakes what was made.
  if (--building_ > 0) return;
  std::vector<Object*> made;
  // Swapped out first, so that a build begun by an Awake fills a fresh list and not the one being
  // walked.
  made.swap(built_);
  FinishBuild(made);
}

void World::Discard(Object& obj) {
  assert(building_ > 0);
  DestroyNow(obj);
  // Nothing may point at what goes: the build's list and destroys asked for during the build.
  const auto gone = [](const Object* o) { return o->destroyed(); };
  std::erase_if(built_, gone);
  std::erase_if(destroyQueue_, gone);
  std::erase_if(componentDestroyQueue_, [](const Component* c) { return c->destroyed(); });
  // This comes last because it frees the objects, and the filters above still read them.
  std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyed(); });
}

void World::FinishBuild(const std::vector<Object*>& made) {
  // Wake in hierarchy order: each root of the made set, depth first.
  std::unordered_set<const Object*> inSet(made.begin(), made.end());
  // Held as Ref, because the Awake of one root may destroy a later one.
  std::vector<Ref<Object>> roots;
  for (Object* obj : made) {
    const Transform* p = obj->transform_.parent_;
    // If A and its child B were both made, only A is a root and WakeTree reaches B through it. An
    // object made under an already existing parent is a root of its own.
    if (!p || !inSet.count(&p->gameObject())) roots.emplace_back(obj);
  }
  for (auto& r : roots)
    if (Object* obj = r.get()) WakeTree(*obj);
}

void World::RunStarts() {
  // A Start may enable further components, which Enter queues again; they start in this same call.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      // A component switched off before its turn is dropped here and queued again by Enter when it
      // comes back. One queued twice is stopped by started_.
      if (!c || !c->live_ || c->started_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

template <class Fn>
void World::ForEachSystem(Fn&& fn) {
  // By index: a system may be added while the others run (one that is made on first use).
  for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
}

template <class Fn>
void World::ForEachRunning(Fn&& fn) {
  // Components that start running during the pass (also ones switched off and on again,
  // which move to the end) wait for the next pass; a nested pass must not move slots.
  const size_t count = run_.size();
  ++runPasses_;
  for (size_t i = 0; i < count; ++i) {
    Component* c = run_[i];
    if (c && c->started_) fn(*c);
  }
  if (--runPasses_ == 0 && runHoles_ > 0) CompactRunList();
}

void World::CompactRunList() {
  size_t out = 0;
  for (size_t i = 0; i < run_.size(); ++i)
    if (Component* c = run_[i]) {
      // Slots A, empty, C become A, C, and the runSlot_ of C goes from 2 to 1. The order is kept,
      // and the slot must follow or a later Leave would empty the wrong entry.
      c->runSlot_ = static_cast<int>(out);
      run_[out++] = c;
    }
  run_.resize(out);
  runHoles_ = 0;
}

// ---- frame -------------------------------------------------------------------

void World::Frame(float unscaledDelta) {
  ++frameCount_;
  unscaledDeltaTime_ = unscaledDelta;
  // With a timeScale_ of 0 scaled time stands still and no time is added for fixed steps, while
  // Update and real-time waits go on.
  deltaTime_ = unscaledDelta * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += unscaledDelta;

  ForEachSystem([&](System& s) { s.BeginFrame(); });
  RunStarts();

  // A frame of 1 s at scale 1 adds only 1/3 s: with 0.02 s steps and nothing left over, 16 steps
  // run and not 50. time_ still moves by the full second.
  fixedAccumulator_ += std::min<double>(deltaTime_, kMaxScaledFrame);
  stepsThisFrame_ = 0;
  // A small tolerance keeps 0.02 s steps from slipping a frame through rounding.
  while (fixedDeltaTime_ > 0.0f && fixedAccumulator_ + 1e-9 >= fixedDeltaTime_) {
    inFixedStep_ = true;
    ForEachRunning([](Component& c) {
      if (!(c.idle_ & Component::kIdleFixedUpdate)) c.FixedUpdate();
    });
    ForEachSystem([&](System& s) { s.FixedStep(fixedDeltaTime_); });
    inFixedStep_ = false;
    fixedAccumulator_ -= fixedDeltaTime_;
    ++stepsThisFrame_;
  }

  ForEachRunning([](Component& c) {
    if (!(c.idle_ & Component::kIdleUpdate)) c.Update();
  });
  RunScheduled();
  RunCoroutines();
  MainThread::RunPending();
  Settings::Store().RetryPending();
  ForEachSystem([&](System& s) { s.AfterUpdate(); });
  ForEachRunning([](Component& c) {
    if (!(c.idle_ & Component::kIdleLateUpdate)) c.LateUpdate();
  });
  ForEachSystem([&](System& s) { s.EndFrame(); });

  ProcessDestroys();

  if (pendingScene_ >= 0) {
    // With an operation attached, three frames report 0.3, 0.6 and 0.9 and the fourth loads.
    // Without one the scene loads at the end of this frame.
    if (pendingOp_ && ++asyncFrames_ < 4) {
      pendingOp_->progress_ = std::min(0.9f, 0.3f * static_cast<float>(asyncFrames_));
    } else {
      const int index = pendingScene_;
      auto op = std::move(pendingOp_);
      // Cleared before the load, so that a scene asked for while the new one wakes stays pending
      // for a later frame.
      pendingScene_ = -1;
      asyncFrames_ = 0;
      LoadSceneNow(index);
      if (op) {
        op->progress_ = 1.0f;
        op->done_ = true;
      }
    }
  }
}

void World::SetApplicationPaused(bool paused) {
  ForEachRunning([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::Quit() {
  ForEachRunning([](Component& c) { c.OnApplicationQuit(); });
  quitRequested_ = true;
}

// ---- delayed calls --------------------------------------------------------------

void World::RunScheduled() {
  if (scheduled_.empty()) return;
  const uint64_t limit = scheduleOrder_;  // calls scheduled from here on wait for the next frame
  std::vector<Scheduled> ready;
  std::erase_if(scheduled_, [&](Scheduled& s) {
    if (!s.target) return true;
    if (s.due <= time_ + kDueTolerance && s.order < limit) {
      // Due calls are moved out before any of them runs, since a called method may schedule more
      // and change scheduled_.
      ready.push_back(std::move(s));
      return true;
    }
    return false;
  });
  std::sort(ready.begin(), ready.end(),
            [](const Scheduled& a, const Scheduled& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  // Each target is looked up again, as an earlier call in this batch may have destroyed it.
  for (auto& s : ready)
    if (Component* c = s.target.get())
      if (!c->CallMethod(s.method))
        Log::Error("Trying to Invoke method: " + std::string(c->typeName()) + "." + s.method +
                   " couldn't be called.");
}

// ---- sequences ---------------------------------------------------------------------

void World::RunCoroutines() {
  // By index, since a resumed routine may start others and make the vector grow.
  for (size_t i = 0; i < routines_.size(); ++i) {
    Coroutine::Handle h = routines_[i].handle;
    if (!h) continue;
    if (!routines_[i].owner) {
      h.destroy();
      routines_[i].handle = {};
      continue;
    }
    const detail::Wait& w = h.promise().wait;
    // A wait with frame 12 is not looked at during frame 12, even if its time is up; frame 13 is
    // its first chance.
    if (w.frame >= frameCount_) continue;
    bool ready = false;
    switch (w.kind) {
      case detail::Wait::Kind::None:
      case detail::Wait::Kind::NextFrame: ready = true; break;
      case detail::Wait::Kind::ScaledSeconds: ready = time_ + kDueTolerance >= w.until; break;
      case detail::Wait::Kind::RealSeconds: ready = unscaledTime_ + kDueTolerance >= w.until; break;
      case detail::Wait::Kind::Until: ready = !w.condition || w.condition(); break;
    }
    if (!ready) continue;
    runningCoroutine_ = h;
    h.resume();
    runningCoroutine_ = {};
    // The routine may have been stopped while it ran; then its slot was cleared.
    if (routines_[i].handle && h.done()) {
      h.destroy();
      routines_[i].handle = {};
    } else if (!routines_[i].handle) {
      // A coroutine may not be destroyed while it is running, so one that was stopped during its
      // own run is destroyed here, once it has suspended or finished.
      h.destroy();
    }
  }
  std::erase_if(routines_, [](const Routine& r) { return !r.handle; });
}

// ---- destruction ----------------------------------------------------------------------

void World::DestroyComponentNow(Component& c) {
  if (c.destroyed()) return;
  // OnDisable comes before OnDestroy, and OnDestroy goes only to components that had their Awake.
  // The alive flag falls last, so the callbacks and systems still see a live component.
  if (c.live_) Leave(c);
  if (c.awoken_) c.OnDestroy();
  Hooks::StopCoroutines(*this, c);
  Hooks::CancelSchedule(*this, c, {}, true);
  ForEachSystem([&](System& s) { s.OnComponentDestroyed(c); });
  c.life_->alive = false;
}

void World::DestroyNow(Object& obj) {
  if (obj.destroyed()) return;
  // A copy, because each child detaches itself from this object as it is destroyed.
  const std::vector<Transform*> children = obj.transform_.children_;
  for (Transform* child : children) DestroyNow(child->gameObject());
  for (size_t i = 0; i < obj.components_.size(); ++i) DestroyComponentNow(*obj.components_[i]);
  ForEachSystem([&](System& s) { s.OnObjectDestroyed(obj); });
  // Taken out of the name index, so that FindObject cannot return it. The memory itself stays
  // until the object is erased from objects_.
  auto it = byName_.find(obj.name_);
  if (it != byName_.end()) {
    std::erase(it->second, &obj);
    if (it->second.empty()) byName_.erase(it);
  }
  obj.transform_.DetachFromParent();
  obj.life_->alive = false;
}

void World::ProcessDestroys() {
  bool any = false;
  // OnDisable and OnDestroy may ask for more destroys, so this goes on until both queues are
  // empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      if (c->destroyed()) continue;
      Object& owner = *c->object_;
      DestroyComponentNow(*c);
      std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::vector<Object*> objs;
    objs.swap(destroyQueue_);
    // An object queued twice, or already gone with its parent, is harmless: it is freed only after
    // the loop, and DestroyNow returns at once for a destroyed one.
    for (Object* o : objs) DestroyNow(*o);
    any = any || !objs.empty();
  }
  if (any) std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyed(); });
}

// ---- scenes -------------------------------------------------------------------------------

std::vector<Object*> World::SceneRoots() const {
  // Persistent objects are left out, which is how they outlive UnloadScene.
  std::vector<Object*> roots;
  for (const auto& obj : objects_)
    if (obj->scene_ != kPersistentScene && !obj->transform_.parent_ && !obj->destroyed()) roots.push_back(obj.get());
  return roots;
}

void World::UnloadScene() {
  const bool hadScene = activeScene_.buildIndex >= 0;
  for (Object* r : SceneRoots()) DestroyNow(*r);
  // Destroys asked for on the way out (and kept objects' pending starts) still stand.
  ProcessDestroys();
  // Needed besides ProcessDestroys, which sweeps objects_ only when its own queue held objects.
  std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyed(); });
  ApplicationState::Get().idleFrameRate = 0;  // the next scene asks for its own
  if (hadScene) {
    const SceneInfo old = activeScene_;
    SceneManager::sceneUnloaded().Invoke(old);
  }
}

bool World::LoadSceneNow(int buildIndex) {
  const std::string name = SceneManager::NameOfBuildIndex(buildIndex);
  const SceneManager::Builder* build = FindSceneBuilder(name);
  // Checked before unloading, so an unknown index leaves the current scene running.
  if (!build) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
    return false;
  }
  UnloadScene();
  activeScene_ = {name, buildIndex};
  ++sceneHandle_;
  BeginBuild();
  const bool built = (*build)();
  if (!built) {
    // Discarded before EndBuild, so nothing from a refused scene is woken. The old scene is
    // already gone, which leaves the world with no active scene.
    for (Object* root : SceneRoots()) Discard(*root);
    activeScene_ = {};
  }
  EndBuild();
  if (!built) {
    Log::Error("Scene '" + name + "' is refused");
    return false;
  }
  SceneManager::sceneLoaded().Invoke(activeScene_);
  // The last scene's objects and this one's build-time scratch are freed by now: give the
  // memory back rather than let the allocator sit on it for the whole scene.
  malloc_trim(0);
  return true;
}

}  // namespace engine
