#pragma once
#include <functional>
#include <string>

namespace engine {
class Object;
}

enum class MethodType { PARAMETERIZED = 0, NONPARAMETERIZED = 1, SCENEOBJECTPARAM = 2 };

// One closable page on the back-key page stack: the operation that closes it.
struct CallMethod {
  std::string parameter;  // argument of `function`
  ::MethodType MethodType = ::MethodType::NONPARAMETERIZED;
  std::function<void()> fun;
  std::function<void(const std::string&)> function;
  std::function<void(engine::Object&)> functionSceneObject;
};
