/*
 * Records in a suspended coroutine's promise what it waits for, and logs an exception that escapes
 * one.
 */
#include "engine/Coroutine.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

void Coroutine::promise_type::unhandled_exception() {
  Log::Error("A timed sequence threw an exception; it is stopped");
}

void detail::Awaiter::await_suspend(Coroutine::Handle h) {
  const World& w = World::Current();
  Wait& wait = h.promise().wait;
  wait.kind = kind;
  wait.frame = w.frameCount();
  wait.condition = std::move(condition);
  // An absolute time: waiting 0.5 s at time 12 gives 12.5. RealSeconds counts on the unscaled
  // clock instead.
  wait.until = kind == Wait::Kind::RealSeconds ? w.unscaledTime() + seconds : w.time() + seconds;
}

}  // namespace engine
