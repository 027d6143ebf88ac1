/*
 * Takes a database's write lock in a forked child, which reports one byte once it holds the lock
 * and then sleeps, so the lock lasts until the child is killed.
 */
#include "support/StoreLockHolder.h"

#include <sqlite3.h>
#include <unistd.h>

namespace testing_support {

StoreLockHolder::StoreLockHolder(const std::string& file)
    : holder_([file](int reports) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
        const char locked = 1;
        if (write(reports, &locked, 1) != 1) return;
        for (;;) pause();
      }) {
  char locked = 0;
  locked_ = holder_.Read(&locked, 1);
}

}  // namespace testing_support
