/*
 * Plays back a text script of touches, keys and taps as if a player made them. The constructor
 * parses each line into an Event, logging and skipping bad ones; Poll, called by the input system
 * at the start of a frame, fires the events that have come due through the input system's ordinary
 * calls. Events run in file order with next_ as the cursor, so a line never overtakes the one
 * before it. Named taps are looked up only when they fire, since their target may not exist at
 * load time.
 */
#include "engine/platform/ScriptedInputSource.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/OutsideFile.h"
#include "engine/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

std::vector<std::string_view> Split(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// The whole of s must be a number: "12x" fails because from_chars stops before the end, and an
// empty s fails too.
template <class T>
bool Parse(std::string_view s, T& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

// What the tap then hits is the game's own ray test's business.
std::optional<Vector2> ScriptedInputSource::ScreenPointOf(std::string_view name) {
  // Shown UI wins over colliders of the same name; a collider counts only with a main camera and
  // only when it lies in front of it (z above 0).
  if (const Graphic* element = UISystem::FindShown(name)) return element->ScreenRect().center();
  const Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  for (const Collider* collider : Object::FindObjectsOfType<Collider>()) {
    if (collider->gameObject().name() != name) continue;
    const Vector3 screen = camera->WorldToScreenPoint(collider->transform().TransformPoint(collider->shape().center));
    if (screen.z > 0.0f) return Vector2(screen.x, screen.y);
  }
  return std::nullopt;
}

ScriptedInputSource::ScriptedInputSource(const std::string& text, const std::string& source) : source_(source) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) ParseLine(line, ++number);
}

bool ScriptedInputSource::LoadFile(const std::string& path, std::unique_ptr<ScriptedInputSource>& out) {
  std::string text, problem;
  if (!OutsideFile::Read(path, OutsideFile::Kind::Script, text, problem)) {
    Log::Error("Cannot read the input script '" + path + "': it " + problem);
    return false;
  }
  out = std::make_unique<ScriptedInputSource>(text, path);
  return true;
}

void ScriptedInputSource::ParseLine(const std::string& raw, int number) {
  std::string_view line = raw;
  // The comment goes first, so a line holding nothing else counts as blank. raw stays whole for
  // the error message.
  if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  line = Trim(line);
  if (line.empty()) return;
  auto fail = [&](const std::string& why) {
    Log::Error(source_ + ":" + std::to_string(number) + ": " + why + " (line skipped): " + raw);
  };
  const auto words = Split(line);

  Event e;
  e.line = number;
  std::string_view when = words[0];
  // f120 means from frame 120 on; 1.5 or 1.5s means seconds of unscaled time.
  if (when.front() == 'f' || when.front() == 'F') {
    e.atFrame = true;
    if (!Parse(when.substr(1), e.frame) || e.frame < 0) return fail("bad frame number '" + std::string(when) + "'");
  } else {
    if (when.back() == 's') when.remove_suffix(1);
    // "nan" and "inf" parse as numbers, but no frame ever comes at them.
    if (!Parse(when, e.time) || !std::isfinite(e.time) || e.time < 0.0)
      return fail("bad time '" + std::string(words[0]) + "'");
  }
  if (words.size() < 2) return fail("missing event");

  const std::string_view verb = words[1];
  const size_t args = words.size() - 2;
  // Reads two words from at on, so callers check the word count first.
  auto position = [&](size_t at) {
    return Parse(words[at], e.position.x) && Parse(words[at + 1], e.position.y) && std::isfinite(e.position.x) &&
           std::isfinite(e.position.y);
  };
  if (verb == "down" || verb == "move" || verb == "up") {
    if (args != 3 || !Parse(words[2], e.finger) || !position(3)) return fail("expected " + std::string(verb) + " <finger> <x> <y>");
    e.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
  } else if (verb == "cancel") {
    if (args != 1 || !Parse(words[2], e.finger)) return fail("expected cancel <finger>");
    e.kind = Kind::Cancel;
  } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
    const auto key = args == 1 ? KeyFromName(words[2]) : std::nullopt;
    if (!key) return fail(args == 1 ? "unknown key '" + std::string(words[2]) + "'" : "expected " + std::string(verb) + " <key>");
    e.key = *key;
    e.kind = verb == "key" ? Kind::Key : verb == "keydown" ? Kind::KeyDown : Kind::KeyUp;
  } else if (verb == "back") {
    if (args != 0) return fail("back takes no arguments");
    e.kind = Kind::Back;
  } else if (verb == "tap") {
    if (args == 0) return fail("expected tap <x> <y> or tap <object name>");
    // Two numbers are a point; anything else is a name, so "tap Level 2" looks for "Level 2".
    if (args == 2 && position(2)) {
      e.kind = Kind::TapAt;
    } else {
      e.kind = Kind::TapNamed;
      // The name is the rest of the line, so names with spaces work.
      const auto at = static_cast<size_t>(verb.data() - line.data()) + verb.size();
      // verb is a view into line, so its offset is known: in "2 tap Big Door" it starts at 2, and
      // the name is cut from 5 and trimmed.
      e.name = std::string(Trim(line.substr(at)));
    }
  } else {
    return fail("unknown event '" + std::string(verb) + "'");
  }
  events_.push_back(std::move(e));
}

void ScriptedInputSource::Poll(InputSystem& input) {
  while (next_ < events_.size()) {
    const Event& e = events_[next_];
    // The small allowance lets 1.5 fire on a frame whose summed time came out a hair below it.
    // After a long frame an overdue event fires late rather than not at all.
    const bool due = e.atFrame ? Time::frameCount() >= e.frame : Time::unscaledTime() + 1e-9 >= e.time;
    // Later lines wait here even when their own time has passed: after a line for 5 s, one for 2 s
    // fires at 5 s too.
    if (!due) break;
    ++next_;
    Fire(e, input);
  }
}

void ScriptedInputSource::Fire(const Event& e, InputSystem& input) {
  switch (e.kind) {
    case Kind::Down: input.TouchDown(e.finger, e.position); break;
    case Kind::Move: input.TouchMove(e.finger, e.position); break;
    case Kind::Up: input.TouchUp(e.finger, e.position); break;
    case Kind::Cancel: input.TouchCancel(e.finger); break;
    case Kind::Key:
      input.KeyDown(e.key);
      input.KeyUp(e.key);  // the input system holds the release for the next frame
      break;
    case Kind::KeyDown: input.KeyDown(e.key); break;
    case Kind::KeyUp: input.KeyUp(e.key); break;
    case Kind::Back: input.BackKey(); break;
    case Kind::TapAt:
    case Kind::TapNamed: {
      Vector2 at = e.position;
      if (e.kind == Kind::TapNamed) {
        const std::optional<Vector2> target = ScreenPointOf(e.name);
        if (!target) {
          Log::Error(source_ + ":" + std::to_string(e.line) + ": no active UI element or collider named '" + e.name +
                     "' to tap (event skipped)");
          return;
        }
        at = *target;
      }
      // Each tap gets a new finger number, so two taps fired together need not wait for each other
      // in the input system.
      const int finger = nextTapFinger_++;
      input.TouchDown(finger, at);
      // The input system shows the touch as begun first and applies this up one frame later.
      input.TouchUp(finger, at);
      break;
    }
  }
}

}  // namespace engine
