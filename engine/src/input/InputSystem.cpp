/*
 * Turns touch and key events, which may arrive at any moment, into a state that stands still for a
 * whole frame. The calls from TouchDown to BackKey only queue; BeginFrame ages the last frame's
 * state, lets the sources queue theirs, then applies the events in order through Apply. When Apply
 * returns false, the event would hide a change this frame still has to show, so it moves to
 * deferred_ and comes first next frame. Touches, touchAt_, held_, down_ and up_ are the shared
 * state, so BeginFrame has to run once per frame before they are read.
 */
#include "engine/input/InputSystem.h"

#include "engine/platform/InputRecorder.h"


namespace engine {
namespace {
InputSystem* gCurrentInput = nullptr;

bool Finished(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

InputSystem::InputSystem() { gCurrentInput = this; }
InputSystem::~InputSystem() {
  // Only the registered instance clears the pointer, so destroying an older system leaves a newer
  // one in place.
  if (gCurrentInput == this) gCurrentInput = nullptr;
}

InputSystem* InputSystem::Current() { return gCurrentInput; }

void InputSystem::AddSource(std::unique_ptr<InputSource> source) {
  if (source) sources_.push_back(std::move(source));
}

void InputSystem::Record(std::unique_ptr<InputRecorder> recorder) { recorder_ = std::move(recorder); }

// Called once an event has been applied, not when it arrives, so a deferred release is recorded in
// the frame that showed it.
void InputSystem::Recorded(const Event& e) {
  if (!recorder_) return;
  switch (e.kind) {
    case EventKind::TouchDown: recorder_->TouchDown(e.id, e.position); break;
    case EventKind::TouchMove: recorder_->TouchMove(e.id, e.position); break;
    case EventKind::TouchUp: recorder_->TouchUp(e.id, e.position); break;
    case EventKind::TouchCancel: recorder_->TouchCancel(e.id); break;
    case EventKind::KeyDown: recorder_->KeyDown(static_cast<Key>(e.id)); break;
    case EventKind::KeyUp: recorder_->KeyUp(static_cast<Key>(e.id)); break;
  }
}

void InputSystem::TouchDown(int fingerId, Vector2 position) { queue_.push_back({EventKind::TouchDown, fingerId, position}); }
void InputSystem::TouchMove(int fingerId, Vector2 position) { queue_.push_back({EventKind::TouchMove, fingerId, position}); }
void InputSystem::TouchUp(int fingerId, Vector2 position) { queue_.push_back({EventKind::TouchUp, fingerId, position}); }
void InputSystem::TouchCancel(int fingerId) { queue_.push_back({EventKind::TouchCancel, fingerId, {}}); }
void InputSystem::KeyDown(Key key) { queue_.push_back({EventKind::KeyDown, static_cast<int>(key), {}}); }
void InputSystem::KeyUp(Key key) { queue_.push_back({EventKind::KeyUp, static_cast<int>(key), {}}); }
void InputSystem::BackKey() {
  KeyDown(Key::Escape);
  KeyUp(Key::Escape);
}

Touch* InputSystem::FindTouch(int fingerId) {
  const auto it = touchAt_.find(fingerId);
  return it == touchAt_.end() ? nullptr : &touches_[it->second];
}

// Returns false when the event must wait for a later frame, true when it is done with, including
// moves and releases of unknown fingers, which are dropped.
bool InputSystem::Apply(const Event& e) {
  const bool changed = changedThisFrame_.contains(e.id);
  Touch* touch = nullptr;
  switch (e.kind) {
    case EventKind::TouchDown:
      touch = FindTouch(e.id);
      if (touch && Finished(*touch)) return false;  // ended this frame: the new touch starts next frame
      if (touch) {  // a second down without an up: the finger simply moved there
        touch->deltaPosition += e.position - touch->position;
        touch->position = e.position;
        // A touch that began this frame stays Began while it moves, so the press is not hidden;
        // only its position and delta change.
        if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
        return true;
      }
      touchAt_[e.id] = touches_.size();
      touches_.push_back(Touch{e.id, TouchPhase::Began, e.position, Vector2(0.0f)});
      changedThisFrame_.insert(e.id);
      return true;
    case EventKind::TouchMove:
      touch = FindTouch(e.id);
      if (!touch) return true;
      if (Finished(*touch)) return false;
      touch->deltaPosition += e.position - touch->position;
      touch->position = e.position;
      if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
      return true;
    case EventKind::TouchUp:
    case EventKind::TouchCancel:
      touch = FindTouch(e.id);
      if (!touch) return true;
      if (changed) return false;  // began (or already ended) this frame: show that first
      if (e.kind == EventKind::TouchUp) {
        touch->deltaPosition += e.position - touch->position;
        touch->position = e.position;
        touch->phase = TouchPhase::Ended;
      } else {
        touch->phase = TouchPhase::Canceled;
      }
      changedThisFrame_.insert(e.id);
      return true;
    case EventKind::KeyDown: {
      const auto k = static_cast<size_t>(e.id);
      if (up_[k]) return false;
      // A repeated down of a held key does not count as a new press.
      if (!held_[k]) down_[k] = true;
      held_[k] = true;
      return true;
    }
    case EventKind::KeyUp: {
      const auto k = static_cast<size_t>(e.id);
      // Down and up queued together: down_ shows in this frame, the release waits and sets up_ in
      // the next.
      if (down_[k]) return false;
      if (held_[k]) up_[k] = true;
      held_[k] = false;
      return true;
    }
  }
  return true;
}

void InputSystem::BeginFrame() {
  // Finished touches were visible for one frame and go now; erasing shifts the rest, so touchAt_
  // is built anew.
  std::erase_if(touches_, Finished);
  touchAt_.clear();
  for (Touch& t : touches_) {
    touchAt_[t.fingerId] = static_cast<size_t>(&t - touches_.data());
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2(0.0f);
  }
  down_.fill(false);
  up_.fill(false);
  changedThisFrame_.clear();

  for (auto& source : sources_) source->Poll(*this);

  // Events left over from the last frame come first; once one event of a finger or key
  // has to wait, the later ones of the same finger or key wait behind it.
  std::vector<Event> events = std::move(deferred_);
  deferred_.clear();
  events.insert(events.end(), queue_.begin(), queue_.end());
  queue_.clear();
  // A finger and a key of the same number are different things to wait for.
  auto waitKey = [](const Event& e) {
    const bool key = e.kind == EventKind::KeyDown || e.kind == EventKind::KeyUp;
    // Finger 3 gives 6 and key 3 gives 7, so neither holds up the other.
    return static_cast<long long>(e.id) * 2 + (key ? 1 : 0);
  };
  std::unordered_set<long long> waiting;
  for (const Event& e : events) {
    if (waiting.contains(waitKey(e)) || !Apply(e)) {
      waiting.insert(waitKey(e));
      deferred_.push_back(e);
    } else {
      Recorded(e);
    }
  }

  pressedThisFrame_ = false;
  for (const Touch& t : touches_) {
    if (t.phase == TouchPhase::Began && !pressedThisFrame_) {
      pressedThisFrame_ = true;
      pressPosition_ = t.position;
    }
  }
  // With no touch left, the pointer stays where it last was.
  if (!touches_.empty()) pointerPosition_ = touches_.front().position;
}

}  // namespace engine
