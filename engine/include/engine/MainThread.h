#pragma once
#include <functional>
#include <string>

namespace engine {

// Calls handed to the main thread from any thread: worker threads queue what they found, and
// the frame loop runs it after the frame's updates and sequences, so game state is only
// touched on the main thread. Two queues, each behind its own lock: calls without and calls
// with a text parameter. A call queued while the queues run is run in the same pass.
class MainThread {
 public:
  static void Call(std::function<void()> call);
  static void Call(std::function<void(const std::string&)> call, std::string parameter);
  // Runs queued calls until both queues are empty (the world does this every frame).
  static void RunPending();
  static bool Pending();
};

}  // namespace engine
