#pragma once
#include <string>

#include "support/ForkedWriter.h"

namespace testing_support {

// Another process holding an SQLite file's write lock (BEGIN IMMEDIATE) until Release().
class StoreLockHolder {
 public:
  explicit StoreLockHolder(const std::string& file);
  // Whether the other process took the lock.
  bool locked() const { return locked_; }
  void Release() { holder_.Kill(); }

 private:
  ForkedWriter holder_;
  bool locked_ = false;
};

}  // namespace testing_support
