#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/SourceLines.h"
#include "support/WorldFixture.h"

// The level-run state has one writer, LevelRun: anything else that must move it raises an
// event or calls one of LevelRun's operations. The game's sources are read as text, so a new
// assignment anywhere fails here before it can make two writers disagree.
namespace {

namespace fs = std::filesystem;

std::vector<std::string> WritesOutsideLevelRun(const fs::path& root) {
  const std::regex write(R"(mGameState\s*(=(?!=)|\+=|-=))");
  std::vector<std::string> found;
  for (std::string_view folder : testing_support::GameFolders()) {
    if (!fs::exists(root / folder)) continue;
    testing_support::ForEachSourceLine(root / folder, [&](const fs::path& path, int number, const std::string& line) {
      const std::string relative = fs::relative(path, root).generic_string();
      if (relative == "level/run/LevelRun.cpp") return;
      // The one definition, with the value a process starts in.
      if (relative == "core/GlobalVariables.h" &&
          line.find("static inline eGAME_STATE mGameState") != std::string::npos)
        return;
      if (std::regex_search(line, write)) found.push_back(relative + ":" + std::to_string(number) + ": " + line);
    });
  }
  return found;
}

TEST(OneStateWriterTest, OnlyLevelRunAssignsTheRunState) {
  const fs::path root = fs::path(RAILRUN_CONTENT_DIR).parent_path();
  ASSERT_TRUE(fs::exists(root / "level/run/LevelRun.cpp")) << root;
  const std::vector<std::string> writes = WritesOutsideLevelRun(root);
  std::ostringstream list;
  for (const std::string& w : writes) list << "\n  " << w;
  EXPECT_TRUE(writes.empty()) << "mGameState written outside LevelRun:" << list.str();
}

TEST(OneStateWriterTest, FindsAnAssignmentButNotAComparison) {
  const testing_support::TempDir dir;
  const fs::path& root = dir.path();
  fs::create_directories(root / "camera");
  std::ofstream(root / "camera/Rig.cpp") << "if (GlobalVariables::mGameState == eGAME_STATE::GamePlay) {}\n"
                                         << "  GlobalVariables::mGameState = eGAME_STATE::InitialDelay;\n";
  const std::vector<std::string> writes = WritesOutsideLevelRun(root);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].rfind("camera/Rig.cpp:2:", 0), 0u) << writes[0];
}

}  // namespace
