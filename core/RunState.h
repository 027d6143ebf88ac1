#pragma once
#include <functional>

// Every value of the game that lives outside a scene's objects and that a level run or a
// screen changes: the run state of GlobalVariables, each static Instance and the other
// statics. Each is tracked here, next to its definition, with the value it starts with, so
// that one call puts them all back (a test fixture starting, a new game) and another puts
// back those that belong to a single scene (called as a scene unloads).
class RunState {
 public:
  // Process values carry across scene loads (the current level, the frozen-train flag, ...);
  // scene values start afresh with every scene.
  enum class Lifetime { Process, Scene };

  // Every tracked value back to its start value.
  static void Reset();
  // The scene values back to their start values.
  static void ResetScene();

  // Tracks values with the value each holds now; see RAILRUN_RUN_STATE.
  template <class... T>
  struct Tracked {
    explicit Tracked(Lifetime lifetime, T&... values) { (Track(lifetime, values), ...); }
  };

 private:
  template <class T>
  static void Track(Lifetime lifetime, T& value) {
    Add(lifetime, [&value, start = value] { value = start; });
  }
  static void Add(Lifetime lifetime, std::function<void()> reset);
};

// Put in the .cpp file that defines the statics (after their definitions, so that each is
// tracked with its initial value):
//   RAILRUN_RUN_STATE(Process, GamePlayManager::InPlayArea, GamePlayManager::IsInstructionAvlaiable);
#define RAILRUN_RUN_STATE_CONCAT_(a, b) a##b
#define RAILRUN_RUN_STATE_CONCAT(a, b) RAILRUN_RUN_STATE_CONCAT_(a, b)
#define RAILRUN_RUN_STATE(lifetime, ...)                                           \
  static const ::RunState::Tracked RAILRUN_RUN_STATE_CONCAT(runState_, __COUNTER__) { \
    ::RunState::Lifetime::lifetime, __VA_ARGS__                                    \
  }
