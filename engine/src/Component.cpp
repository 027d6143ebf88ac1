#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

Component::~Component() { life_->alive = false; }

Transform& Component::transform() const { return object_->transform(); }

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (object_) World::Current().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::Invoke(std::string_view method, float delay) {
  World::Current().Schedule(*this, std::string(method), delay);
}
void Component::CancelInvoke() { World::Current().CancelSchedule(*this, {}, true); }
void Component::CancelInvoke(std::string_view method) { World::Current().CancelSchedule(*this, method, false); }
bool Component::IsInvoking(std::string_view method) const { return World::Current().IsScheduled(*this, method); }

void Component::StartCoroutine(Coroutine routine) { World::Current().AddCoroutine(*this, routine.release()); }
void Component::StopAllCoroutines() { World::Current().StopCoroutines(*this); }

bool Component::CallMethod(std::string_view) { return false; }

void Coroutine::promise_type::unhandled_exception() {
  Log::Error("A timed sequence threw an exception; it is stopped");
}

}  // namespace engine
