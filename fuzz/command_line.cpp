// Seeds: fuzz/seeds/command_line
// The command line: the input is the arguments, separated by NUL bytes.
#include <cmath>

#include "CommandLine.h"
#include "Fuzz.h"

// Splits the input at NUL bytes, parses the pieces as options and checks what the parser promised.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  const std::string text = fuzz::Text(data, size);
  // Empty input still gives one empty argument, and a trailing NUL adds a last empty one.
  for (size_t begin = 0; begin <= text.size();) {
    const size_t end = std::min(text.find('\0', begin), text.size());
    args.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  CommandLine options;
  std::string error;
  if (!options.Parse(args, error)) {
    fuzz::Require(!error.empty() && error.find('\n') == std::string::npos);
    return 0;
  }
  // An absent option passes; infinity would satisfy the lower bound alone, hence isfinite.
  fuzz::Require(!options.seconds || (std::isfinite(*options.seconds) && *options.seconds >= 0.0));
  fuzz::Require(!options.frames || *options.frames >= 0);
  fuzz::Require(!options.level || *options.level >= 1);
  return 0;
}
