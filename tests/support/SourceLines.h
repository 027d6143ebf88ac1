#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The game's own source folders, lowest layer first (the engine and the tests are not among them).
const std::vector<std::string_view>& GameFolders();

// Calls `line` with every line (numbered from 1) of every .cpp and .h file below `dir`.
void ForEachSourceLine(
    const std::filesystem::path& dir,
    const std::function<void(const std::filesystem::path& file, int number, const std::string& text)>& line);

}  // namespace testing_support
