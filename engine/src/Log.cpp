/*
 * Sends each log line to stderr, to an optional file and to registered listeners, all kept in one
 * state object built on first use. The convenience calls differ only in level and all pass through
 * Write, which first turns the text into a single line. Listeners get the level and the line
 * without its prefix.
 */
#include "engine/Log.h"

#include "engine/SafeText.h"

#include <cstdio>
#include <vector>

namespace engine {

namespace {
struct LogState {
  FILE* file = nullptr;
  bool toStderr = true;
  int lastId = 0;
  std::vector<std::pair<int, std::function<void(Log::Level, std::string_view)>>> listeners;
  ~LogState() {
    if (file) std::fclose(file);
  }
};
LogState& TheLog() {
  static LogState s;
  return s;
}
const char* Prefix(Log::Level level) {
  switch (level) {
    case Log::Level::Warning: return "Warning: ";
    case Log::Level::Error: return "Error: ";
    default: return "";
  }
}
}  // namespace

void Log::Write(Level level, std::string_view raw) {
  LogState& s = TheLog();
  // Whatever a line quotes from outside, it stays one line of text in the log.
  const std::string safe = SafeText::OneLine(raw);
  const std::string_view line = safe;
  // The length is given explicitly because a string_view need not end in a null character.
  if (s.toStderr) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
  if (s.file) {
    std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    // Flushed line by line, so what was logged before a crash has already left the process's
    // buffer.
    std::fflush(s.file);
  }
  for (size_t i = 0; i < s.listeners.size(); ++i) s.listeners[i].second(level, line);
}

void Log::Info(std::string_view line) { Write(Level::Log, line); }
void Log::Warning(std::string_view line) { Write(Level::Warning, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

// The old file is closed first, so a failed open leaves no log file at all. An empty path just
// stops file logging and counts as success; an existing file is appended to.
bool Log::OpenFile(const std::string& path) {
  LogState& s = TheLog();
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void Log::SetStderrEnabled(bool enabled) { TheLog().toStderr = enabled; }

int Log::AddListener(std::function<void(Level, std::string_view)> listener) {
  LogState& s = TheLog();
  // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
  // listener.
  s.listeners.emplace_back(++s.lastId, std::move(listener));
  return s.lastId;
}

void Log::RemoveListener(int id) {
  std::erase_if(TheLog().listeners, [id](const auto& l) { return l.first == id; });
}

}  // namespace engine
