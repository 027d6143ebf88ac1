#pragma once
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/Coroutine.h"
#include "engine/Reflect.h"
#include "engine/Ref.h"

namespace engine {

class Collider;
class Object;
class Transform;
class World;
struct Collision;

// A behaviour attached to an object. The frame loop calls its events:
// Awake and OnEnable when its object first becomes active (all components of a
// loading scene wake before any gets Start), Start before its first FixedUpdate or
// Update (a component enabled during a frame starts on the next one), then
// FixedUpdate per physics step, Update per frame and LateUpdate after the delayed
// calls and sequences; OnDisable and OnDestroy on the way out.
class Component {
 public:
  Component() = default;
  // Components are copied by Clone only: from their reflected fields.
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  Object& gameObject() const { return *object_; }
  // False only for a component not yet added to an object (a fresh Clone).
  bool hasObject() const { return object_ != nullptr; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Calls the operation `method` (see CallMethod) after `delay` seconds of scaled time.
  void Invoke(std::string_view method, float delay);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;
  void StartCoroutine(Coroutine routine);
  void StopAllCoroutines();

  // The name content files give the type (ComponentRegistry).
  virtual std::string_view typeName() const = 0;
  // A component of the same type that belongs to no object and has not woken: its reflected
  // fields and enabled flag copied, everything else as freshly constructed.
  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual void Reflect(FieldVisitor&) {}
  // Runs the operation of this component named `method`; false when there is none.
  virtual bool CallMethod(std::string_view method);

  // Events; public so that the engine's systems can deliver them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Left as they are here, the world stops calling them after the first time (an override
  // must not call these).
  virtual void FixedUpdate() { idle_ |= kIdleFixedUpdate; }
  virtual void Update() { idle_ |= kIdleUpdate; }
  virtual void LateUpdate() { idle_ |= kIdleLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  bool destroyed() const { return !life_->alive; }

 protected:
  // Helper for CallMethod overrides: a table of {name, member function}.
  template <class T>
  bool Dispatch(std::string_view method, std::initializer_list<std::pair<std::string_view, void (T::*)()>> table) {
    for (const auto& [name, fn] : table) {
      if (name == method) {
        if (!Probing()) (static_cast<T*>(this)->*fn)();
        return true;
      }
    }
    return false;
  }
  // True while a test asks whether an operation is known (ComponentTesting::HasMethod): a
  // CallMethod override that does not use Dispatch answers without running the operation.
  static bool Probing();
  // Clone's work: `copy` (freshly constructed, of this type) takes this one's reflected fields.
  void CopyReflectedTo(Component& copy) const;

 private:
  friend class Object;
  friend class World;
  friend std::shared_ptr<detail::LifeToken> LifeOf(const Component* target);

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;           // in the world's run list (awake, enabled, active)
  int runSlot_ = -1;            // index in the world's run list
  enum : unsigned char { kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4 };
  unsigned char idle_ = 0;  // the per-frame events this component's class leaves empty
  std::shared_ptr<detail::LifeToken> life_ = std::make_shared<detail::LifeToken>();
};

}  // namespace engine

// Declares the type name and copy of a component class; put it first in the class body.
// The type is saved in content files under `savedName`.
#define ENGINE_COMPONENT_NAMED(T, savedName)                           \
 public:                                                               \
  static constexpr std::string_view kTypeName = savedName;             \
  std::string_view typeName() const override { return kTypeName; }     \
  std::unique_ptr<::engine::Component> Clone() const override {        \
    auto copy = std::make_unique<T>();                                 \
    CopyReflectedTo(*copy);                                            \
    return copy;                                                       \
  }                                                                    \
                                                                       \
 private:
// The same, saved under the class's own name.
#define ENGINE_COMPONENT(T) ENGINE_COMPONENT_NAMED(T, #T)

// The lookup templates above are defined with Object; including it here lets a component
// header alone use them.
#include "engine/Object.h"
