/*
 * Forks a child that runs the given work with the writing end of a pipe, whose other end feeds
 * Read(). Kill() resets child_ after waiting, so the destructor may call it again harmlessly.
 */
#include "support/ForkedWriter.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <engine/Log.h>

namespace testing_support {

ForkedWriter::ForkedWriter(const std::function<void(int reports)>& work) {
  int fds[2];
  if (pipe(fds) != 0) return;
  child_ = fork();
  if (child_ == 0) {
    close(fds[0]);
    engine::Log::SetStderrEnabled(false);
    work(fds[1]);
    _exit(1);
  }
  // Were the parent's copy left open, Read() would wait forever once the child is gone.
  close(fds[1]);
  reports_ = fds[0];
}

ForkedWriter::~ForkedWriter() {
  Kill();
  if (reports_ >= 0) close(reports_);
}

bool ForkedWriter::Read(void* report, size_t size) {
  return reports_ >= 0 && read(reports_, report, size) == static_cast<ssize_t>(size);
}

bool ForkedWriter::Kill() {
  if (child_ <= 0) return false;
  kill(child_, SIGKILL);
  int status = 0;
  waitpid(child_, &status, 0);
  child_ = -1;
  return WIFSIGNALED(status);
}

}  // namespace testing_support
