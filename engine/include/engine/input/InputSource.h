#pragma once

namespace engine {

class InputSystem;

// Something that produces raw input events (the window, a script). Polled once per
// frame at the start of the frame; it reports through the InputSystem's event calls.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Poll(InputSystem& input) = 0;
};

}  // namespace engine
