#pragma once
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/input/Key.h"

namespace engine {

// Writes the touches and keys the input system takes in as an input script (see
// ScriptedInputSource): each event at the unscaled time of the frame that took it, so that the
// script replayed headless plays the same run. Every line is flushed as it is written: a run
// that ends badly still leaves its script.
class InputRecorder {
 public:
  // Null, with the reason logged, when the file cannot be written. The header is written as
  // comment lines.
  static std::unique_ptr<InputRecorder> Open(const std::string& path, std::string_view header);

  void TouchDown(int finger, Vector2 at) { Line("down " + std::to_string(finger) + " " + Position(at)); }
  void TouchMove(int finger, Vector2 at) { Line("move " + std::to_string(finger) + " " + Position(at)); }
  void TouchUp(int finger, Vector2 at) { Line("up " + std::to_string(finger) + " " + Position(at)); }
  void TouchCancel(int finger) { Line("cancel " + std::to_string(finger)); }
  void KeyDown(Key key) { Line("keydown " + std::string(KeyName(key))); }
  void KeyUp(Key key) { Line("keyup " + std::string(KeyName(key))); }
  // False once a line could not be written (a full disk): the recording is not whole. Logged once.
  bool ok() const { return ok_; }

 private:
  InputRecorder(std::ofstream out, std::string path) : out_(std::move(out)), path_(std::move(path)) {}
  static std::string Position(Vector2 at);
  void Line(const std::string& event);

  std::ofstream out_;
  std::string path_;
  bool ok_ = true;
};

}  // namespace engine
