/*
 * Holds what components share: copying reflected fields, the enabled state, timed calls and
 * coroutines. Copying runs Reflect twice, first on the original with a visitor that records each
 * value, then on the copy with one that hands the values back in the same order. Timed calls,
 * coroutines and enabled changes are passed to the current world's hooks, which get the component
 * itself along with the request.
 */
#include "engine/Component.h"

#include <variant>
#include <vector>

#include "WorldHooks.h"
#include "engine/Object.h"
#include "engine/platform/ComponentTesting.h"

namespace engine {

namespace {

// One reflected value, or a list's length, in visiting order.
using FieldValue = std::variant<bool, int, float, std::string, Vector2, Vector3, Vector4, Quaternion, Ref<Object>,
                                Ref<Transform>, Component*, std::shared_ptr<Resource>, size_t>;

// Hands every plain field to Derived::Value; records need nothing of their own.
template <class Derived>
class EachValue : public FieldVisitor {
 public:
  void Visit(std::string_view, bool& v) override { self().Value(v); }
  void Visit(std::string_view, int& v) override { self().Value(v); }
  void Visit(std::string_view, float& v) override { self().Value(v); }
  void Visit(std::string_view, std::string& v) override { self().Value(v); }
  void Visit(std::string_view, Vector2& v) override { self().Value(v); }
  void Visit(std::string_view, Vector3& v) override { self().Value(v); }
  void Visit(std::string_view, Vector4& v) override { self().Value(v); }
  void Visit(std::string_view, Quaternion& v) override { self().Value(v); }
  void Visit(std::string_view, Ref<Object>& v) override { self().Value(v); }
  void Visit(std::string_view, Ref<Transform>& v) override { self().Value(v); }
  void EndList() override {}
  void BeginRecord(std::string_view) override {}
  void EndRecord() override {}

 private:
  Derived& self() { return static_cast<Derived&>(*this); }
};

// Writes down the fields of the original.
class TakeFields final : public EachValue<TakeFields> {
 public:
  // Keeps a reference only, so the vector must outlive the visitor.
  explicit TakeFields(std::vector<FieldValue>& values) : values_(values) {}
  using EachValue::Visit;
  // The pointer itself is written down, so the copy refers to the same component as the original;
  // resources are likewise shared, not duplicated.
  void Visit(std::string_view, ComponentRefAccess& r) override { Value(r.get()); }
  void Visit(std::string_view, ResourceAccess& r) override { Value(r.shared()); }
  size_t BeginList(std::string_view, size_t size) override {
    // The length goes in ahead of the elements: a list holding 7, 8 and 9 is recorded as 3, 7, 8,
    // 9.
    Value(size);
    return size;
  }
  bool writes() const override { return false; }
  template <class T>
  void Value(const T& v) {
    // Naming the type stores exactly the alternative that was visited, with no conversion between
    // bool, int and float; Next asks for that same type.
    values_.emplace_back(std::in_place_type<T>, v);
  }

 private:
  std::vector<FieldValue>& values_;
};

// Gives the fields of the fresh copy the values written down, in the same order.
class GiveFields final : public EachValue<GiveFields> {
 public:
  explicit GiveFields(const std::vector<FieldValue>& values) : values_(values) {}
  using EachValue::Visit;
  void Visit(std::string_view, ComponentRefAccess& r) override { r.set(Next<Component*>()); }
  void Visit(std::string_view, ResourceAccess& r) override { r.set(Next<std::shared_ptr<Resource>>()); }
  // Returns the recorded length and ignores the copy's own, so Reflect can size the list to match
  // the original before its elements are visited.
  size_t BeginList(std::string_view, size_t) override { return Next<size_t>(); }
  template <class T>
  void Value(T& v) {
    v = Next<T>();
  }

 private:
  template <class T>
  const T& Next() {
    // Relies on both Reflect passes visiting the same fields in the same order. A different type
    // at this position throws std::bad_variant_access, and the index itself is not checked, so
    // Reflect must not visit more fields on the copy than on the original.
    return std::get<T>(values_[next_++]);
  }
  const std::vector<FieldValue>& values_;
  size_t next_ = 0;
};

bool gProbing = false;

}  // namespace

// The enabled flag is copied directly, without setEnabled, so no enabled-changed hook runs for the
// copy.
void Component::CopyReflectedTo(Component& copy) const {
  copy.enabled_ = enabled_;
  std::vector<FieldValue> values;
  TakeFields take(values);
  // Reflect is not const; a visitor that only reads changes nothing.
  const_cast<Component*>(this)->Reflect(take);
  GiveFields give(values);
  copy.Reflect(give);
}

bool Component::Probing() { return gProbing; }

// Calls CallMethod with the probing flag up, so an implementation can check Probing() and report
// whether it knows the name without doing the work.
bool ComponentTesting::HasMethod(Component& component, std::string_view method) {
  gProbing = true;
  const bool known = component.CallMethod(method);
  gProbing = false;
  return known;
}

Component::~Component() { life_->alive = false; }

Transform& Component::transform() const { return object_->transform(); }

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  // Stored before the hook runs, so code reached from there already sees the new state. A
  // component without an object changes silently.
  enabled_ = enabled;
  if (object_) World::Hooks::OnEnabledChanged(World::Current(), *this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::Invoke(std::string_view method, float delay) {
  World::Hooks::Schedule(World::Current(), *this, std::string(method), delay);
}
// The final true asks for all of this component's scheduled calls, so the empty name is not a
// filter; the overload below passes false and a name.
void Component::CancelInvoke() { World::Hooks::CancelSchedule(World::Current(), *this, {}, true); }
void Component::CancelInvoke(std::string_view method) {
  World::Hooks::CancelSchedule(World::Current(), *this, method, false);
}
bool Component::IsInvoking(std::string_view method) const {
  return World::Hooks::IsScheduled(World::Current(), *this, method);
}

void Component::StartCoroutine(Coroutine routine) {
  // release() gives the routine away, so the local Coroutine no longer owns it once the world has
  // it.
  World::Hooks::AddCoroutine(World::Current(), *this, routine.release());
}
void Component::StopAllCoroutines() { World::Hooks::StopCoroutines(World::Current(), *this); }

bool Component::CallMethod(std::string_view) { return false; }

}  // namespace engine
