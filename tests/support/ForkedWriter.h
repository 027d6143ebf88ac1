#pragma once
#include <sys/types.h>

#include <functional>

namespace testing_support {

// A forked child process that works until it is killed, reporting through a pipe (the settings
// store's kill tests). The child's log stays off stderr; `work` gets the pipe's writing end and
// must not return.
class ForkedWriter {
 public:
  explicit ForkedWriter(const std::function<void(int reports)>& work);
  ~ForkedWriter();
  ForkedWriter(const ForkedWriter&) = delete;
  ForkedWriter& operator=(const ForkedWriter&) = delete;

  // Waits for the next report of `size` bytes; false once there are no more.
  bool Read(void* report, size_t size);
  // SIGKILL, then waits for the child; true when the signal ended it (it had not stopped by
  // itself). The reports it sent before stay readable.
  bool Kill();

 private:
  pid_t child_ = -1;
  int reports_ = -1;
};

}  // namespace testing_support
