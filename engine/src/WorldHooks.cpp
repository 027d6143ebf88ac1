/*
 * Applies reported changes to the world's lists and fires the callbacks they call for. While a
 * build is open, activation and enabling only update flags, and new objects gather in built_ for
 * World to wake at the end; outside a build the callbacks run at once. Destroys, delayed calls and
 * scene loads are merely queued here, and World carries them out during its frame. Coroutines are
 * the exception: their first step runs as they are added.
 */
#include "WorldHooks.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

// ---- objects ---------------------------------------------------------------

Object& World::Hooks::NewObject(World& w, std::string name, Transform* parent) {
  auto obj = std::unique_ptr<Object>(new Object(w, std::move(name), w.nextObjectId_++, w.sceneHandle_));
  Object& ref = *obj;
  w.objects_.push_back(std::move(obj));
  // Ids only grow, so appending keeps the list in creation order.
  w.byName_[ref.name_].push_back(&ref);
  if (parent) {
    ref.transform_.parent_ = parent;
    parent->children_.push_back(&ref.transform_);
    // A child takes over its parent's scene and active state, so one made under a persistent
    // object is kept with it, and one under an inactive parent is not woken yet.
    ref.scene_ = parent->gameObject().scene_;
    ref.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  }
  if (Building(w)) w.built_.push_back(&ref);
  return ref;
}

void World::Hooks::OnRenamed(World& w, Object& obj, const std::string& oldName) {
  // Expects name_ to hold the new name already; the old list can be found only through oldName.
  auto it = w.byName_.find(oldName);
  if (it != w.byName_.end()) {
    std::erase(it->second, &obj);
    if (it->second.empty()) w.byName_.erase(it);
  }
  auto& list = w.byName_[obj.name_];
  // Keep creation order so that Find is stable.
  list.insert(std::upper_bound(list.begin(), list.end(), &obj,
                               [](const Object* a, const Object* b) { return a->id_ < b->id_; }),
              &obj);
}

void World::Hooks::MakePersistent(Object& obj) {
  std::vector<Object*> stack{&obj};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    // Descendants are marked too, because SceneRoots judges each root by its own scene_: a child
    // detached later would otherwise go with the scene.
    o->scene_ = kPersistentScene;
    for (Transform* c : o->transform_.children_) stack.push_back(&c->gameObject());
  }
}

// ---- lifecycle ---------------------------------------------------------------

void World::Hooks::OnComponentAdded(World& w, Component& c) {
  if (Building(w)) {
    // An object made before this build wakes its new components with the built ones.
    if (c.object_->activeInHierarchy_ && std::find(w.built_.begin(), w.built_.end(), c.object_) == w.built_.end())
      w.built_.push_back(c.object_);
    return;
  }
  // Nothing is lost by leaving now: awoken_ stays false, and Wake makes the call when the object
  // becomes active.
  if (!c.object_->activeInHierarchy_) return;
  c.awoken_ = true;
  c.Awake();
  // Awake may have disabled or destroyed the component, deactivated its object, or already caused
  // it to enter, so everything is tested again.
  if (c.enabled_ && !c.live_ && c.object_->activeInHierarchy_ && !c.destroyed()) w.Enter(c);
}

void World::Hooks::OnEnabledChanged(World& w, Component& c) {
  // Before Awake the change is just left in enabled_, which Wake reads later.
  if (Building(w) || !c.awoken_ || c.destroyed()) return;
  if (c.enabled_ && !c.live_ && c.object_->activeInHierarchy_)
    w.Enter(c);
  else if (!c.enabled_ && c.live_)
    w.Leave(c);
}

void World::Hooks::OnActiveChanged(World& w, Object& root) {
  const Transform* parent = root.transform_.parent_;
  const bool now = root.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  const bool was = root.activeInHierarchy_;
  // Stored before Wake is called, which skips objects that are not active in the hierarchy.
  root.activeInHierarchy_ = now;
  if (now != was && !Building(w)) {
    if (now) {
      w.Wake(root);
    } else {
      for (size_t i = 0; i < root.components_.size(); ++i)
        if (root.components_[i]->live_) w.Leave(*root.components_[i]);
      // Only deactivating the object stops its coroutines; disabling a single component in
      // OnEnabledChanged does not.
      StopCoroutinesOf(w, root);
    }
  }
  // Each child works out its own state from this one, so a child with activeSelf_ off stays
  // inactive when its parent is switched on. The copy guards against callbacks that reparent.
  const std::vector<Transform*> children = root.transform_.children_;
  for (Transform* child : children)
    if (child->parent_ == &root.transform_) OnActiveChanged(w, child->gameObject());
}

// ---- physics events ------------------------------------------------------------

// Trigger and contact events reach every component of the object, enabled or not,
// so that a behaviour can switch itself on in response.
template <class Fn>
void World::Hooks::SendToAwake(Object& obj, Fn&& deliver) {
  // By index and with the size read each time, since a handler may add components to the object.
  for (size_t i = 0; i < obj.components_.size(); ++i)
    if (obj.components_[i]->awoken_ && !obj.components_[i]->destroyed()) deliver(*obj.components_[i]);
}

void World::Hooks::SendTriggerEnter(Object& obj, Collider& other) {
  SendToAwake(obj, [&](Component& c) { c.OnTriggerEnter(other); });
}
void World::Hooks::SendTriggerExit(Object& obj, Collider& other) {
  SendToAwake(obj, [&](Component& c) { c.OnTriggerExit(other); });
}
void World::Hooks::SendCollisionEnter(Object& obj, const Collision& collision) {
  SendToAwake(obj, [&](Component& c) { c.OnCollisionEnter(collision); });
}

// ---- delayed calls --------------------------------------------------------------

void World::Hooks::Schedule(World& w, Component& c, std::string method, float delay) {
  // A negative delay counts as 0. Such a call made in Update runs later in the same frame, while
  // one made in LateUpdate waits for the next.
  w.scheduled_.push_back({Ref<Component>(&c), std::move(method), w.time_ + std::max(0.0f, delay), w.scheduleOrder_++});
}

void World::Hooks::CancelSchedule(World& w, const Component& c, std::string_view method, bool all) {
  std::erase_if(w.scheduled_, [&](const Scheduled& s) {
    Component* t = s.target.get();
    // Entries whose component is gone are dropped along the way. With all set, the method name is
    // ignored.
    return !t || (t == &c && (all || s.method == method));
  });
}

bool World::Hooks::IsScheduled(const World& w, const Component& c, std::string_view method) {
  for (const auto& s : w.scheduled_)
    if (s.target.get() == &c && s.method == method) return true;
  return false;
}

// ---- sequences ---------------------------------------------------------------------

void World::Hooks::AddCoroutine(World& w, Component& owner, Coroutine::Handle h) {
  // Takes over the handle: from here on it is either registered in routines_ or destroyed.
  if (!h) return;
  Object& obj = *owner.object_;
  if (!obj.activeInHierarchy_) {
    Log::Error("Coroutine couldn't be started because the game object '" + obj.name_ + "' is inactive");
    h.destroy();
    return;
  }
  // Saved because a running coroutine may start another; once the inner step returns, the outer
  // one is marked as running again.
  const Coroutine::Handle outer = w.runningCoroutine_;
  w.runningCoroutine_ = h;
  // Registered before it runs, so that it can be stopped from inside its first step.
  w.routines_.push_back({Ref<Component>(&owner), h});
  h.resume();
  w.runningCoroutine_ = outer;
  // Find it again: its first step may have started other sequences or stopped this one.
  auto it = std::find_if(w.routines_.begin(), w.routines_.end(), [h](const Routine& r) { return r.handle == h; });
  if (it == w.routines_.end()) {
    h.destroy();  // stopped while running: StopCoroutines left the frame to us
  } else if (h.done()) {
    h.destroy();
    // Emptied rather than erased, as RunCoroutines may be walking the list by index; it removes
    // empty slots when its pass ends.
    it->handle = {};
  }
}

void World::Hooks::StopCoroutines(World& w, const Component& owner) {
  for (auto& r : w.routines_)
    if (r.handle && r.owner.get() == &owner) {
      if (r.handle != w.runningCoroutine_) r.handle.destroy();
      r.handle = {};
    }
}

void World::Hooks::StopCoroutinesOf(World& w, const Object& obj) {
  for (auto& r : w.routines_) {
    Component* c = r.owner.get();
    // Matches coroutines of all components on this object, but not on its children, which
    // OnActiveChanged visits in turn.
    if (r.handle && c && &c->gameObject() == &obj) {
      if (r.handle != w.runningCoroutine_) r.handle.destroy();
      r.handle = {};
    }
  }
}

// ---- destruction ----------------------------------------------------------------------

void World::Hooks::MarkForDestroy(World& w, Object& obj) {
  if (obj.pendingDestroy_ || obj.destroyed()) return;
  // The object keeps working until ProcessDestroys; the flag stops a second queueing and keeps
  // WakeTree away.
  obj.pendingDestroy_ = true;
  w.destroyQueue_.push_back(&obj);
}

void World::Hooks::MarkForDestroy(World& w, Component& c) {
  // Queued once: the first removal frees the component.
  auto& queue = w.componentDestroyQueue_;
  if (c.destroyed() || std::find(queue.begin(), queue.end(), &c) != queue.end()) return;
  queue.push_back(&c);
}

// ---- scenes -------------------------------------------------------------------------------

void World::Hooks::RequestSceneLoad(World& w, int buildIndex, std::shared_ptr<AsyncOperation> op) {
  // A later request replaces an earlier one and starts the frame count again.
  w.pendingScene_ = buildIndex;
  w.pendingOp_ = std::move(op);
  w.asyncFrames_ = 0;
}

}  // namespace engine
