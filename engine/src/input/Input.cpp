/*
 * Answers static input queries from the state the current InputSystem holds. That state is rebuilt
 * in InputSystem::BeginFrame, so events queued after it show up in a later frame. With no current
 * system the queries report no touches, no keys and a zero position.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {
namespace {
// Has static lifetime because touches() hands out a reference to it.
const std::vector<Touch> kNoTouches;
}

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& all = touches();
  // A bad index gives a canceled touch with finger -1 instead of reading out of range.
  if (index < 0 || index >= static_cast<int>(all.size())) return Touch{-1, TouchPhase::Canceled, {}, {}};
  return all[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
  const InputSystem* input = InputSystem::Current();
  return input ? input->touches_ : kNoTouches;
}

bool Input::GetKey(Key key) {
  const InputSystem* input = InputSystem::Current();
  return input && input->held_[InputSystem::Index(key)];
}

bool Input::GetKeyDown(Key key) {
  const InputSystem* input = InputSystem::Current();
  return input && input->down_[InputSystem::Index(key)];
}

bool Input::GetKeyUp(Key key) {
  const InputSystem* input = InputSystem::Current();
  return input && input->up_[InputSystem::Index(key)];
}

bool Input::backKeyDown() { return GetKeyDown(Key::Escape); }

bool Input::screenPressedThisFrame() {
  const InputSystem* input = InputSystem::Current();
  return input && input->pressedThisFrame_;
}

Vector2 Input::pressPosition() {
  const InputSystem* input = InputSystem::Current();
  // Keeps the place of the latest press after the finger has lifted.
  return input ? input->pressPosition_ : Vector2(0.0f);
}

bool Input::screenHeld() {
  // Touches that ended this frame are still listed, so their phase has to be checked.
  for (const Touch& t : touches())
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return true;
  return false;
}

Vector2 Input::pointerPosition() {
  const InputSystem* input = InputSystem::Current();
  return input ? input->pointerPosition_ : Vector2(0.0f);
}

}  // namespace engine
