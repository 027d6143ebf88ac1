/*
 * Reads a whole file from disk while accepting only regular files up to a size cap set by their
 * kind. The constructor opens and examines the file, ReadAll then fetches the bytes, and Read does
 * both in one call. Any refusal closes the descriptor and keeps a reason in words for the caller.
 */
#include "engine/OutsideFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string WhatItIs(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

}  // namespace

size_t OutsideFile::Cap(Kind kind) {
  constexpr size_t kMiB = size_t{1} << 20;
  switch (kind) {
    case Kind::Content:
      return 16 * kMiB;
    case Kind::SavedData:
      return 4 * kMiB;
    case Kind::Script:
      return 32 * kMiB;
    case Kind::Download:
      return 8 * kMiB;
    case Kind::Video:
      return 64 * kMiB;
  }
  // Reached only by a value outside the enum; a cap of 0 then refuses anything that is not empty.
  return 0;
}

OutsideFile::OutsideFile(const std::string& path, Kind kind) : kind_(kind) {
  // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) {
    // Only ENOENT counts as missing, so callers can tell an absent file from one that is there but
    // cannot be opened.
    missing_ = errno == ENOENT;
    problem_ = missing_ ? "does not exist" : std::string("cannot be opened (") + std::strerror(errno) + ")";
    return;
  }
  struct stat about {};
  // Examines the open descriptor, not the path, so the checks hold for the very file that is read
  // even if the name is replaced meanwhile.
  if (::fstat(fd_, &about) != 0)
    Refuse(std::string("cannot be examined (") + std::strerror(errno) + ")");
  else if (!S_ISREG(about.st_mode))
    Refuse("is " + WhatItIs(about.st_mode) + ", not a regular file");
  else if (static_cast<unsigned long long>(about.st_size) > Cap(kind_))
    Refuse("holds " + std::to_string(about.st_size) + " bytes; at most " + std::to_string(Cap(kind_)) + " are read");
}

OutsideFile::~OutsideFile() {
  if (fd_ >= 0) ::close(fd_);
}

void OutsideFile::Refuse(std::string why) {
  if (fd_ >= 0) ::close(fd_);
  // Marks the descriptor as gone, so the destructor does not close it a second time.
  fd_ = -1;
  problem_ = std::move(why);
}

bool OutsideFile::ReadAll(std::string& out) {
  out.clear();
  if (!ok()) return false;
  // A file may grow while it is read, and some (in /proc) report no size at all: the cap holds
  // for what is read, not for what fstat said.
  const size_t cap = Cap(kind_);
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      // A signal interrupted the read before any data arrived; nothing is lost by trying again.
      if (errno == EINTR) continue;
      Refuse(std::string("cannot be read (") + std::strerror(errno) + ")");
      out.clear();
      return false;
    }
    // Checked before appending, so out never exceeds the cap. For SavedData, 64 full buffers of
    // 65536 bytes make exactly 4 MiB and pass; one more byte refuses the file and empties out.
    if (out.size() + static_cast<size_t>(n) > cap) {
      Refuse("holds more than " + std::to_string(cap) + " bytes; at most that many are read");
      out.clear();
      return false;
    }
    out.append(buffer, static_cast<size_t>(n));
  }
}

bool OutsideFile::Read(const std::string& path, Kind kind, std::string& out, std::string& problem) {
  OutsideFile file(path, kind);
  const bool read = file.ReadAll(out);
  problem = file.problem();
  return read;
}

}  // namespace engine
