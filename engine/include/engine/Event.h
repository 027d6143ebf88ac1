#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks; Add returns an id for Remove. Callbacks may add or remove during Invoke.
template <class... Args>
class Event {
 public:
  using Id = int;
  Id Add(std::function<void(Args...)> fn) {
    handlers_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void Remove(Id id) {
    for (auto& h : handlers_)
      if (h.id == id) h.fn = nullptr;
  }
  // Handlers added while running wait for the next Invoke; removed ones are skipped at once.
  void Invoke(Args... args) {
    const size_t count = handlers_.size();
    ++invoking_;
    for (size_t i = 0; i < count; ++i)
      if (handlers_[i].fn) {
        auto fn = handlers_[i].fn;
        fn(args...);
      }
    if (--invoking_ == 0) std::erase_if(handlers_, [](const Handler& h) { return !h.fn; });
  }
  void Clear() { handlers_.clear(); }

 private:
  struct Handler {
    Id id;
    std::function<void(Args...)> fn;
  };
  std::vector<Handler> handlers_;
  Id lastId_ = 0;
  int invoking_ = 0;  // nested Invoke calls in progress; slots stay put until the outermost ends
};

}  // namespace engine
