/*
 * Reads the keys each frame and keeps touches on the on-screen controls in step with them. Brake,
 * horn, switch lever and throttle each own a finger, so they can be held together, while one-shot
 * keys tap with a new finger number each time. The throttle finger is also dragged as its key
 * stays down. OnDisable lifts the four held fingers.
 */
#include "level/input/KeyboardControls.h"

#include <engine/ComponentRegistry.h>
#include <engine/Time.h>
#include <engine/input/Input.h>
#include <engine/input/InputSystem.h>
#include <engine/ui/Slider.h>

#include <algorithm>

#include "core/GlobalVariables.h"
#include "level/input/ControlFinger.h"
#include "level/run/GamePlayManager.h"

ENGINE_REGISTER_COMPONENT(KeyboardControls);

namespace {
using engine::Input;
using engine::Key;

bool Either(Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b); }
bool Pressed(Key k) { return Input::GetKeyDown(k); }
}  // namespace

void KeyboardControls::HoldWhile(ControlFinger::Held& held, bool want, const char* control, float along) {
  if (engine::InputSystem* input = engine::InputSystem::Current()) ControlFinger::Hold(*input, held, want, control, along);
}

void KeyboardControls::Tap(const char* control) {
  engine::InputSystem* input = engine::InputSystem::Current();
  if (input && ControlFinger::Tap(*input, nextTapFinger_, control)) ++nextTapFinger_;
}

// A finger goes down on the lever where its handle stands and drags it along.
void KeyboardControls::MoveThrottle(float direction) {
  engine::InputSystem* input = engine::InputSystem::Current();
  const GamePlayManager* run = GamePlayManager::Instance.get();
  if (!input || direction == 0.0f || !run || !run->_gAccelSlider) {
    HoldWhile(throttle_, false, "Accelerometer");
    return;
  }
  // The handle's place is read just as the finger goes down; after that throttleAt_ carries the
  // position from frame to frame.
  if (!throttle_.down) throttleAt_ = run->_gAccelSlider->normalizedValue();
  // At the default rate of 0.8 a 0.02 s frame moves the lever by 0.016, and the full travel takes
  // 1.25 s. Unscaled time keeps that pace whatever the game's time scale.
  throttleAt_ = std::clamp(throttleAt_ + direction * throttleRate * engine::Time::unscaledDeltaTime(), 0.0f, 1.0f);
  // Hold ignores a finger that is already down, so dragging needs TouchMove. If the lever is not
  // shown, the finger stays up and the next frame starts again from the handle.
  if (!throttle_.down) {
    HoldWhile(throttle_, true, "Accelerometer", throttleAt_);
  } else if (const auto at = ControlFinger::At("Accelerometer", throttleAt_)) {
    input->TouchMove(throttle_.finger, *at);
  }
}

void KeyboardControls::Update() {
  // Opposite keys held together cancel to 0, which lifts the finger just as letting go of both
  // does.
  MoveThrottle((Either(Key::Up, Key::W) ? 1.0f : 0.0f) - (Either(Key::Down, Key::S) ? 1.0f : 0.0f));
  HoldWhile(brake_, Input::GetKey(Key::Space), "BreakButton");
  HoldWhile(horn_, Input::GetKey(Key::H), "Horn");
  const float push = (Input::GetKey(Key::Right) ? 1.0f : 0.0f) - (Input::GetKey(Key::Left) ? 1.0f : 0.0f);
  if (switch_.down && push == 0.0f) HoldWhile(switch_, false, "DirectionChangeSlider");
  if (push != 0.0f) HoldWhile(switch_, true, "DirectionChangeSlider", push > 0.0f ? 1.0f : 0.0f);
  if (Pressed(Key::R)) Tap("ReverseButton");
  if (Pressed(Key::C)) Tap("CameraButton");
  if (Pressed(Key::L)) Tap("Light");
  if (Pressed(Key::P)) Tap(GlobalVariables::mGameState == eGAME_STATE::Pause ? "Resume" : "PauseButton");
}

// No finger stays on a control once the keys stop being read.
void KeyboardControls::OnDisable() {
  HoldWhile(brake_, false, "BreakButton");
  HoldWhile(horn_, false, "Horn");
  HoldWhile(switch_, false, "DirectionChangeSlider");
  HoldWhile(throttle_, false, "Accelerometer");
}
