#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>

// The registered carrier of a service interface: a component that implements it sets itself
// here when it wakes. Reads as empty once that component is destroyed, so a caller that finds
// nothing does nothing.
template <class Service>
class ServiceSlot {
 public:
  void Set(engine::Component& owner, Service& service) {
    owner_ = &owner;
    service_ = &service;
  }
  void Clear() {
    owner_.reset();
    service_ = nullptr;
  }
  Service* get() const { return owner_ ? service_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }

 private:
  engine::Ref<engine::Component> owner_;
  Service* service_ = nullptr;
};
