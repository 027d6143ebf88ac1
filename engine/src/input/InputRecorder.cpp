/*
 * Writes input events to a text file, one timed line each, below a header of "# " lines. Open
 * returns a recorder only if the header reached the file, and Line flushes every event so that a
 * crash loses little.
 */
#include "engine/platform/InputRecorder.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& path, std::string_view header) {
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    Log::Error("Cannot write the input recording '" + path + "'");
    return nullptr;
  }
  std::istringstream lines{std::string(header)};
  // Each header line gets its own mark; an empty header writes nothing.
  for (std::string line; std::getline(lines, line);) out << "# " << line << '\n';
  out.flush();
  if (!out) {
    Log::Error("Cannot write the input recording '" + path + "': the header did not reach the file");
    return nullptr;
  }
  return std::unique_ptr<InputRecorder>(new InputRecorder(std::move(out), path));
}

std::string InputRecorder::Position(Vector2 at) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f %.1f", static_cast<double>(at.x), static_cast<double>(at.y));
  return text;
}

void InputRecorder::Line(const std::string& event) {
  // Rounded down: the replay takes it in on the first frame at or after this time, the same frame.
  char when[32];
  // 1.23456 is written as 1.2345; plain rounding would give 1.2346, later than the event itself.
  std::snprintf(when, sizeof when, "%.4f", std::floor(Time::unscaledTime() * 1e4) / 1e4);
  out_ << when << ' ' << event << '\n';
  out_.flush();
  // A failed stream stays failed, so ok_ keeps the error to one message.
  if (!out_ && ok_) {
    ok_ = false;
    Log::Error("Cannot write the input recording '" + path_ + "': a line did not reach the file; it is not whole");
  }
}

}  // namespace engine
