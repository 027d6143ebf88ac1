#pragma once
// Timed sequences as C++ coroutines. A component starts one with StartCoroutine();
// it runs at once up to its first co_await and is resumed by the frame loop after
// the frame update and before the late update. It ends with its component, and
// stops when its object is deactivated.
#include <coroutine>
#include <functional>

namespace engine {

namespace detail {
struct Wait {
  enum class Kind { None, ScaledSeconds, RealSeconds, NextFrame, Until };
  Kind kind = Kind::None;
  double until = 0.0;        // time to reach, scaled or real
  long long frame = 0;       // frame in which the wait began; never resumed in that frame
  std::function<bool()> condition;
};
}  // namespace detail

class Coroutine {
 public:
  struct promise_type {
    detail::Wait wait;
    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine(Coroutine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Coroutine& operator=(Coroutine&&) = delete;
  Coroutine(const Coroutine&) = delete;
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }

 private:
  friend class Component;  // StartCoroutine hands the sequence to the world
  explicit Coroutine(Handle h) : handle_(h) {}
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  Handle handle_;
};

namespace detail {
struct Awaiter {
  Wait::Kind kind;
  double seconds = 0.0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  // Notes in the sequence what it waits for, read from the current world's clock.
  void await_suspend(Coroutine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// co_await WaitForSeconds(s): s seconds of scaled time (held while the time scale is 0).
inline detail::Awaiter WaitForSeconds(double seconds) {
  return {detail::Wait::Kind::ScaledSeconds, seconds, {}};
}
// co_await WaitForSecondsRealtime(s): s seconds of unscaled time.
inline detail::Awaiter WaitForSecondsRealtime(double seconds) {
  return {detail::Wait::Kind::RealSeconds, seconds, {}};
}
// co_await NextFrame(): resume in the next frame.
inline detail::Awaiter NextFrame() { return {detail::Wait::Kind::NextFrame, 0.0, {}}; }
// co_await WaitUntil(f): resume in the first later frame in which f() is true.
inline detail::Awaiter WaitUntil(std::function<bool()> condition) {
  return {detail::Wait::Kind::Until, 0.0, std::move(condition)};
}

}  // namespace engine
