#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Plain text log lines at three levels, to stderr and optionally to a file.
class Log {
 public:
  enum class Level { Log, Warning, Error };
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(Level level, std::string_view line);

  // Also append every line to this file (empty path: stop). Returns false if it cannot be opened.
  static bool OpenFile(const std::string& path);
  static void SetStderrEnabled(bool enabled);
  // Listeners see every line (tests capture with this). Returns an id for RemoveListener.
  static int AddListener(std::function<void(Level, std::string_view)> listener);
  static void RemoveListener(int id);
};

}  // namespace engine
