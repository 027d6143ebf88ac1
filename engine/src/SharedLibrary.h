#pragma once
#include <string>

namespace engine {

// A system library opened when it is first needed rather than linked in, so that a run which
// never uses it does not carry it (and all it brings) in memory. Kept open for good.
class SharedLibrary {
 public:
  // Logged, with `what` naming the feature that goes without it, when it cannot be opened.
  SharedLibrary(const char* file, const char* what);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool ok() const { return handle_ != nullptr; }
  // The function `name` into `function`; false (logged) when the library is closed or lacks it.
  template <class Pointer>
  bool Find(const char* name, Pointer& function) const {
    function = reinterpret_cast<Pointer>(Symbol(name));
    return function != nullptr;
  }

 private:
  void* Symbol(const char* name) const;

  void* handle_ = nullptr;
  std::string file_;
  std::string what_;
};

}  // namespace engine
