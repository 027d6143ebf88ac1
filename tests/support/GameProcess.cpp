#include "support/GameProcess.h"

#include <sys/wait.h>

#include <cstdio>

#include "support/WorldFixture.h"

namespace testing_support {

std::pair<int, std::string> RunGameHeadless(const std::string& binary, const std::string& arguments) {
  const TempDir data;
  const std::string command =
      binary + " --headless --data-dir " + data.path().string() + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, ""};
  std::string last, line;
  char buf[4096];
  while (fgets(buf, sizeof buf, pipe)) {
    line = buf;
    if (!line.empty() && line != "\n") last = line;
  }
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, last};
}

}  // namespace testing_support
