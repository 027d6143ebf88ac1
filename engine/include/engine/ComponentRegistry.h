#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

// Component types by name, so that scenes described as data can create them.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static void Register(std::string_view name, Factory factory);
  static std::unique_ptr<Component> Create(std::string_view name);
  static bool Has(std::string_view name);
  static std::vector<std::string_view> Names();

  template <class T>
  struct Registrar {
    Registrar() { Register(T::kTypeName, [] { return std::make_unique<T>(); }); }
  };
};

}  // namespace engine

// Put in the component's .cpp file.
#define ENGINE_CONCAT_(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_(a, b)
#define ENGINE_REGISTER_COMPONENT(T) \
  static const ::engine::ComponentRegistry::Registrar<T> ENGINE_CONCAT(engineRegistrar_, __COUNTER__) {}
