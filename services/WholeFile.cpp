/*
 * Replaces a file through a temporary sibling, so a failed write leaves the old content in place
 * and the temporary is removed.
 */
#include "services/WholeFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& why) {
  const std::string temp = path + ".writing-" + std::to_string(getpid());
  FILE* out = std::fopen(temp.c_str(), "wb");
  const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
                       std::fflush(out) == 0 && fsync(fileno(out)) == 0;
  if (!written) why = std::strerror(errno);
  if (out && std::fclose(out) != 0 && written) why = std::strerror(errno);
  std::error_code failed;
  // An empty why doubles as the success flag, so callers must pass it in empty; leftover text
  // skips the rename.
  if (written && why.empty()) std::filesystem::rename(temp, path, failed);
  if (failed) why = failed.message();
  if (why.empty()) return true;
  std::error_code ignored;
  std::filesystem::remove(temp, ignored);
  return false;
}
