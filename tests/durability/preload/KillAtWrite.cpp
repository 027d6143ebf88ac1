// Preloaded into a run of the game (LD_PRELOAD) to crash it in the middle of a commit of the
// settings store. It counts the writes to SQLite's write-ahead log ("...-wal") made after the
// first line on stderr that matches RAILRUN_KILL_ARMED_BY (a regular expression; from the start
// when unset); of the write numbered RAILRUN_KILL_AT_WRITE it makes only the first half, then
// kills the process with SIGKILL, as a power cut or the system's out-of-memory killer would.
// Before dying it says "kill-at-write: killed at write N" on stderr.
#include <dlfcn.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex>

namespace {

std::atomic<long> writesSinceArmed{0};

long KillAt() {
  static const long at = [] {
    const char* n = std::getenv("RAILRUN_KILL_AT_WRITE");
    return n ? std::atol(n) : 0L;
  }();
  return at;
}

// The line that arms the count, if one is awaited.
const std::optional<std::regex>& ArmedBy() {
  static const std::optional<std::regex> armedBy = []() -> std::optional<std::regex> {
    const char* pattern = std::getenv("RAILRUN_KILL_ARMED_BY");
    if (!pattern || !*pattern) return std::nullopt;
    return std::regex(pattern);
  }();
  return armedBy;
}

std::atomic<bool>& Armed() {
  static std::atomic<bool> armed{!ArmedBy()};
  return armed;
}

bool IsWriteAheadLog(int fd) {
  char link[64], path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path);
  return n > 4 && std::memcmp(path + n - 4, "-wal", 4) == 0;
}

// How much of a write to make: all of it, or the first half before the process dies.
size_t Allowed(int fd, size_t count) {
  if (KillAt() <= 0 || !Armed() || !IsWriteAheadLog(fd) || ++writesSinceArmed != KillAt()) return count;
  return count / 2;
}

[[noreturn]] void Die() {
  char said[64];
  const int n = std::snprintf(said, sizeof said, "kill-at-write: killed at write %ld\n", KillAt());
  syscall(SYS_write, STDERR_FILENO, said, static_cast<size_t>(n));
  kill(getpid(), SIGKILL);
  _exit(137);
}

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
  static const auto real = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  const size_t allowed = Allowed(fd, count);
  const ssize_t written = real(fd, buf, allowed, offset);
  if (allowed != count) Die();
  return written;
}

extern "C" ssize_t write(int fd, const void* buf, size_t count) {
  static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
  const size_t allowed = Allowed(fd, count);
  const ssize_t written = real(fd, buf, allowed);
  if (allowed != count) Die();
  return written;
}

// The game's log lines go to stderr through fprintf.
extern "C" int fprintf(FILE* stream, const char* format, ...) {
  va_list args;
  va_start(args, format);
  if (stream == stderr && !Armed() && ArmedBy()) {
    va_list copy;
    va_copy(copy, args);
    char line[2048];
    std::vsnprintf(line, sizeof line, format, copy);
    va_end(copy);
    if (std::regex_search(line, *ArmedBy())) Armed() = true;
  }
  const int written = std::vfprintf(stream, format, args);
  va_end(args);
  return written;
}
