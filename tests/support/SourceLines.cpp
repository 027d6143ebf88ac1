/*
 * Names the game's source folders and walks a folder tree line by line, for tests that inspect the
 * code itself.
 */
#include "support/SourceLines.h"

#include <fstream>

namespace testing_support {

const std::vector<std::string_view>& GameFolders() {
  static const std::vector<std::string_view> folders = {
      "core", "sound", "languages", "services", "behaviours", "track", "train", "camera", "level", "frontend", "app"};
  return folders;
}

void ForEachSourceLine(
    const std::filesystem::path& dir,
    const std::function<void(const std::filesystem::path& file, int number, const std::string& text)>& line) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string extension = entry.path().extension().string();
    // The file check also skips a folder whose name happens to end in .h.
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    std::ifstream in(entry.path());
    std::string text;
    // The buffer is reused, so a callback must copy text it wants to keep.
    for (int number = 1; std::getline(in, text); ++number) line(entry.path(), number, text);
  }
}

}  // namespace testing_support
