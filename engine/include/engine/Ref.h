#pragma once
#include <memory>

namespace engine {

class Object;
class Transform;

namespace detail {
// Shared by an object or component and every reference to it, so that a reference
// knows when its target has been destroyed even after the memory is gone.
struct LifeToken {
  bool alive = true;
};
}  // namespace detail

class Component;
std::shared_ptr<detail::LifeToken> LifeOf(const Object* target);
std::shared_ptr<detail::LifeToken> LifeOf(const Transform* target);
std::shared_ptr<detail::LifeToken> LifeOf(const Component* target);

// A reference from a component field to an object, a transform or a component.
// It reads as empty once the target is destroyed, like a missing reference in the scene.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  Ref(T& target) { reset(&target); }

  void reset(T* target = nullptr) {
    ptr_ = target;
    token_ = target ? LifeOf(target) : nullptr;
  }
  Ref& operator=(T* target) {
    reset(target);
    return *this;
  }
  Ref& operator=(T& target) {
    reset(&target);
    return *this;
  }

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<detail::LifeToken> token_;
};

}  // namespace engine
