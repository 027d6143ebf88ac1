#pragma once
#include <array>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"
#include "engine/System.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/input/Key.h"

namespace engine {

class InputRecorder;

// Turns raw events into each frame's touches and keys (read through Input). Add it to the
// world before the UI and tween systems so that they see this frame's input.
// Events may arrive at any time between frames; they take effect at the next BeginFrame,
// in order. A touch or key that goes down and up before one frame is seen still shows as
// down for that frame and up on the next, so quick taps are never lost.
class InputSystem : public System {
 public:
  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The input system of the current world, or null.
  static InputSystem* Current();

  void AddSource(std::unique_ptr<InputSource> source);
  // From now on every event the system takes in is also written to the recorder.
  void Record(std::unique_ptr<InputRecorder> recorder);

  // Raw events: finger ids are the source's own; positions in screen pixels, origin bottom left.
  void TouchDown(int fingerId, Vector2 position);
  void TouchMove(int fingerId, Vector2 position);
  void TouchUp(int fingerId, Vector2 position);
  void TouchCancel(int fingerId);
  void KeyDown(Key key);
  void KeyUp(Key key);
  // The platform's back button: Escape pressed and released.
  void BackKey();

  void BeginFrame() override;

 private:
  friend class Input;  // reads this frame's state
  enum class EventKind { TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp };
  struct Event {
    EventKind kind;
    int id = 0;  // finger id or key index
    Vector2 position{0.0f};
  };
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  // Applies one event; false when it must wait for the next frame.
  bool Apply(const Event& e);
  Touch* FindTouch(int fingerId);

  void Recorded(const Event& e);

  std::vector<std::unique_ptr<InputSource>> sources_;
  std::unique_ptr<InputRecorder> recorder_;
  std::vector<Event> queue_;
  std::vector<Event> deferred_;
  std::vector<Touch> touches_;
  std::unordered_map<int, size_t> touchAt_;  // finger id -> index in touches_: a burst of events stays linear
  std::unordered_set<int> changedThisFrame_;  // finger ids whose phase was set by this frame's events
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> down_{};
  std::array<bool, kKeys> up_{};
  bool pressedThisFrame_ = false;
  Vector2 pressPosition_{0.0f};
  Vector2 pointerPosition_{0.0f};
};

}  // namespace engine
