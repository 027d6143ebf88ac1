#pragma once
#include <functional>
#include <memory>
#include <string_view>

struct CallMethod;

// A screen's place at the bottom of the services' back-key page stack: with it there, the back
// key is answered by the screen (its open page closes first) and never also by the services'
// exit dialog. Without the services (a scene started on its own) nothing is pushed and the
// click dispatch's "BackKeyButton" works as before.
class BackKeyEntry {
 public:
  BackKeyEntry() = default;
  BackKeyEntry(const BackKeyEntry&) = delete;
  BackKeyEntry& operator=(const BackKeyEntry&) = delete;
  ~BackKeyEntry();

  // Pushes the entry; answer is what the back key does on this screen (while it runs, the
  // screen's own "BackKeyButton" is not held back).
  void Push(std::function<void()> answer);
  // Whether a button name from the click dispatch is the back key the stack answers instead.
  bool Answers(std::string_view buttonName) const;

 private:
  bool OnStack() const;

  std::shared_ptr<::CallMethod> entry_;
  bool answering_ = false;
};
