#pragma once
#include <string>
#include <string_view>

// A component that takes the native side's answers: messages addressed to its object by
// name, each naming a method and carrying one text.
class NativeMessageReceiver {
 public:
  virtual ~NativeMessageReceiver() = default;
  // False when the component has no method of that name.
  virtual bool OnNativeMessage(std::string_view method, const std::string& payload) = 0;
};
