/*
 * Runs the game binary as a child process, in two ways. The RunGameHeadless pair goes through a
 * shell, waits for the exit and keeps the last printed line; KillGameOnLogLine follows the log
 * through SpawnWithErrorPipe's pipe as it grows and ends the game midway. The data folder is the
 * caller's except in RunGameHeadless, where it is temporary and gone on return.
 */
#include "support/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // Blank lines are passed over, so a trailing one can't displace the summary. The kept line
    // still has its newline.
    if (!line.empty() && line != "\n") last = line;
  }
  const int status = pclose(pipe);
  if (errors) {
    std::ifstream in(errorFile);
    errors->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, last};
}

int SpawnWithErrorPipe(int& errorFd, const std::function<void()>& exec) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    dup2(fds[1], STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(fds[0]);
    exec();
    _exit(127);
  }
  // With the parent's writing end closed, the reader gets end of file when the child goes.
  close(fds[1]);
  if (child < 0) {
    close(fds[0]);
    return -1;
  }
  errorFd = fds[0];
  return child;
}

std::string KillGameOnLogLine(const std::string& dataDir, const std::string& binary, const std::string& arguments,
                              const std::string& line, std::chrono::milliseconds limit) {
  // The exec makes the game take over the shell's process, so the pid killed below is the game's
  // own.
  const std::string command = "exec " + binary + " --headless --data-dir '" + dataDir + "' " + arguments;
  int errorFd = -1;
  const pid_t child = SpawnWithErrorPipe(errorFd, [&] {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
  });
  if (child < 0) return {};
  std::string log;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  char buf[4096];
  for (std::size_t searched = 0; log.find(line, searched) == std::string::npos;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd p{errorFd, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) break;
    const ssize_t n = read(errorFd, buf, sizeof buf);
    if (n <= 0) break;  // it ended by itself
    // The line may be split between two reads, so the next search steps back by its length: with
    // 100 characters logged and a line of 12, it resumes at 88.
    searched = log.size() > line.size() ? log.size() - line.size() : 0;
    log.append(buf, static_cast<std::size_t>(n));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(errorFd);
  return log;
}

}  // namespace testing_support
