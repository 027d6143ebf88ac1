/*
 * Forwards a component's timed calls, coroutines and enabled changes to the current world, which
 * keeps the schedules; the component itself holds only its flag, its object and its life token.
 */
#include "engine/Component.h"

#include "WorldHooks.h"
#include "engine/Object.h"

namespace engine {

// The token is shared and outlives the component, so whoever still holds it can see that the
// component is gone.
Component::~Component() { life_->alive = false; }

Transform& Component::transform() const { return object_->transform(); }

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // A component not yet added to an object has nothing to report; only the flag changes.
  if (object_) World::Hooks::OnEnabledChanged(World::Current(), *this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::Invoke(std::string_view method, float delay) {
  World::Hooks::Schedule(World::Current(), *this, std::string(method), delay);
}
// The empty name goes unused here: the last argument asks for all of this component's calls.
void Component::CancelInvoke() { World::Hooks::CancelSchedule(World::Current(), *this, {}, true); }
void Component::CancelInvoke(std::string_view method) {
  World::Hooks::CancelSchedule(World::Current(), *this, method, false);
}
bool Component::IsInvoking(std::string_view method) const {
  return World::Hooks::IsScheduled(World::Current(), *this, method);
}

void Component::StartCoroutine(Coroutine routine) {
  World::Hooks::AddCoroutine(World::Current(), *this, routine.release());
}
void Component::StopAllCoroutines() { World::Hooks::StopCoroutines(World::Current(), *this); }

bool Component::CallMethod(std::string_view) { return false; }

}  // namespace engine
