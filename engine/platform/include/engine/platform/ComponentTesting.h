#pragma once
#include <string_view>

namespace engine {

class Component;

// What tests may ask a component that the game never needs: whether it knows an operation.
class ComponentTesting {
 public:
  // Whether CallMethod knows `method`, without running it.
  static bool HasMethod(Component& component, std::string_view method);
};

}  // namespace engine
