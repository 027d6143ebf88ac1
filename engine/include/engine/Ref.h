#pragma once
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Object;
class Transform;

namespace detail {
// Shared by an object or component and every reference to it, so that a reference
// knows when its target has been destroyed even after the memory is gone.
struct LifeToken {
  bool alive = true;
};

// Logs that a reference was followed to nothing (or to a destroyed target) and aborts.
// name is the type's own name; when empty the demangled type stands in for it.
[[noreturn]] void RefFailed(std::string_view name, const std::type_info& type, bool destroyed);

// Components name themselves (ENGINE_COMPONENT); anything else falls back to its C++ type.
template <class T>
constexpr std::string_view RefTypeName() {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, Object>)
    return "Object";
  else if constexpr (std::is_same_v<U, Transform>)
    return "Transform";
  else if constexpr (requires { U::kTypeName; })
    return U::kTypeName;
  else
    return {};
}
}  // namespace detail

class Component;
std::shared_ptr<detail::LifeToken> LifeOf(const Object* target);
std::shared_ptr<detail::LifeToken> LifeOf(const Transform* target);
std::shared_ptr<detail::LifeToken> LifeOf(const Component* target);

// A reference from a component field to an object, a transform or a component.
// It reads as empty once the target is destroyed, like a missing reference in the scene;
// following an empty one with -> or * stops the program with an error naming the type.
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
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* Checked() const {
    if (!token_ || !token_->alive) [[unlikely]]
      Fail();
    return ptr_;
  }
  // Out of the hot path: the check above stays a load and a branch.
  [[noreturn, gnu::cold, gnu::noinline]] void Fail() const {
    detail::RefFailed(detail::RefTypeName<T>(), typeid(T), token_ != nullptr);
  }

  T* ptr_ = nullptr;
  std::shared_ptr<detail::LifeToken> token_;
};

}  // namespace engine
