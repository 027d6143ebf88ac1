#include "support/GameProcess.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "support/WorldFixture.h"

namespace testing_support {

std::pair<int, std::string> RunGameHeadless(const std::string& binary, const std::string& arguments,
                                            std::string* errors) {
  const TempDir data;
  return RunGameHeadlessIn(data.path().string(), binary, arguments, errors);
}

std::pair<int, std::string> RunGameHeadlessIn(const std::string& dataDir, const std::string& binary,
                                              const std::string& arguments, std::string* errors) {
  const TempDir scratch;
  const std::string errorFile = scratch.file("stderr.txt");
  const std::string command = binary + " --headless --data-dir '" + dataDir + "' " + arguments + " 2>" +
                              (errors ? errorFile : std::string("/dev/null"));
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, ""};
  std::string last, line;
  char buf[4096];
  while (fgets(buf, sizeof buf, pipe)) {
    line = buf;
    if (!line.empty() && line != "\n") last = line;
  }
  const int status = pclose(pipe);
  if (errors) {
    std::ifstream in(errorFile);
    errors->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, last};
}

}  // namespace testing_support
