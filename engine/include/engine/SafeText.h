#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Texts from outside (files, documents, answers, saved values, the command line) made safe where
// they enter and where they are shown: valid UTF-8, and, in a log line, one line without control
// characters and of a bounded length.
class SafeText {
 public:
  // `text` with every byte that is not part of a valid UTF-8 sequence replaced by U+FFFD;
  // `replaced` counts them.
  static std::string ValidUtf8(std::string_view text, size_t& replaced);
  // A value for a log line or a message: in single quotes, control characters and invalid bytes
  // written as \n, \t or \xNN, and cut after `longest` bytes with its length shown:
  // 'abc…' (5000 bytes).
  static std::string Quoted(std::string_view value, size_t longest = 200);
  // A whole log line: escaped as by Quoted (without the quotes) and cut after `longest` bytes.
  static std::string OneLine(std::string_view line, size_t longest = 8192);
};

}  // namespace engine
