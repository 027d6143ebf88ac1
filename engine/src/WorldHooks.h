#pragma once
// How objects, components, transforms, the scene manager and the physics system tell the
// world what happened to them. Engine code only: game code goes through the public API.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Coroutine.h"
#include "engine/World.h"

namespace engine {

class Collider;
struct Collision;

struct World::Hooks {
  static Object& NewObject(World& w, std::string name, Transform* parent);
  static void OnComponentAdded(World& w, Component& c);
  static void OnActiveChanged(World& w, Object& root);
  static void OnEnabledChanged(World& w, Component& c);
  static void OnRenamed(World& w, Object& obj, const std::string& oldName);
  static void MarkForDestroy(World& w, Object& obj);
  static void MarkForDestroy(World& w, Component& c);
  static void MakePersistent(Object& obj);

  static void Schedule(World& w, Component& c, std::string method, float delay);
  static void CancelSchedule(World& w, const Component& c, std::string_view method, bool all);
  static bool IsScheduled(const World& w, const Component& c, std::string_view method);
  static void AddCoroutine(World& w, Component& owner, Coroutine::Handle h);
  static void StopCoroutines(World& w, const Component& owner);
  static void StopCoroutinesOf(World& w, const Object& obj);

  // Trigger and contact delivery for the physics system: every component of obj gets the event.
  static void SendTriggerEnter(Object& obj, Collider& other);
  static void SendTriggerExit(Object& obj, Collider& other);
  static void SendCollisionEnter(Object& obj, const Collision& collision);

  static void RequestSceneLoad(World& w, int buildIndex, std::shared_ptr<AsyncOperation> op);

 private:
  static bool Building(const World& w) { return w.building_ > 0; }
  template <class Fn>
  static void SendToAwake(Object& obj, Fn&& deliver);
};

}  // namespace engine
