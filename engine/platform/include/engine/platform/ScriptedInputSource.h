#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/input/InputSource.h"
#include "engine/input/Key.h"

namespace engine {

// Replays a text file of timed input events (the --input option); see docs/input-script.md.
// Each line is "<when> <event> [arguments]": when is seconds of unscaled game time
// ("1.5" or "1.5s") or a frame number ("f90"). Events: down/move/up <finger> <x> <y>,
// cancel <finger>, key/keydown/keyup <Key>, back, tap <x> <y>, tap <ObjectName> (a shown UI
// element, else a collider seen through the main camera).
// Events fire in file order, each on the first frame at or after its time. A tap or key
// press goes down on that frame and up on the next. Bad lines are logged with their line
// number and skipped.
class ScriptedInputSource : public InputSource {
 public:
  // Parses a whole script; source names the script in error lines.
  ScriptedInputSource(const std::string& text, const std::string& source = "input script");
  // Reads the file; on failure logs an error and returns false (out stays untouched).
  static bool LoadFile(const std::string& path, std::unique_ptr<ScriptedInputSource>& out);
  // Where a tap on the named thing lands (screen pixels from the bottom-left): the centre of the
  // shown UI element of that name, else the screen point of the centre of an enabled collider of
  // that name through the main camera; nothing when neither is there.
  static std::optional<Vector2> ScreenPointOf(std::string_view name);

  void Poll(InputSystem& input) override;

  size_t eventCount() const { return events_.size(); }

 private:
  enum class Kind { Down, Move, Up, Cancel, Key, KeyDown, KeyUp, Back, TapAt, TapNamed };
  struct Event {
    bool atFrame = false;
    double time = 0.0;
    long long frame = 0;
    Kind kind = Kind::Down;
    int finger = 0;
    Vector2 position{0.0f};
    Key key = Key::Escape;
    std::string name;
    int line = 0;
  };
  void ParseLine(const std::string& line, int number);
  void Fire(const Event& e, InputSystem& input);

  std::string source_;
  std::vector<Event> events_;  // in file order; each fires once its time or frame has come
  size_t next_ = 0;
  int nextTapFinger_ = 100;  // taps use their own finger ids, clear of the script's
};

}  // namespace engine
