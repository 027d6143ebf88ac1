#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

#include "support/WorldFixture.h"

namespace {

// Runs the game binary headless and returns its exit code and last output line.
std::pair<int, std::string> RunGame(const std::string& arguments) {
  testing_support::TempDir data;
  const std::string command = std::string(RAILRUN_BINARY) + " --headless --data-dir " + data.path().string() + " " +
                              arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, ""};
  std::string last, line;
  char buf[4096];
  while (fgets(buf, sizeof buf, pipe)) {
    line = buf;
    if (!line.empty() && line != "\n") last = line;
  }
  const int status = pclose(pipe);
  return {WEXITSTATUS(status), last};
}

TEST(HeadlessRun, ThemeSceneReportsTheRunAfterTheFlyIn) {
  const auto [code, out] = RunGame("--scene SnowTheme_Oil --level 2 --train 1 --frames 240");
  ASSERT_EQ(code, 0) << out;
  const nlohmann::json summary = nlohmann::json::parse(out, nullptr, false);
  ASSERT_TRUE(summary.is_object()) << out;
  EXPECT_EQ(summary["scene"], "SnowTheme_Oil");
  EXPECT_EQ(summary["state"], "GamePlay");
  EXPECT_EQ(summary["cameraMode"], "FreeHandView");
  EXPECT_EQ(summary["speed"], 0.0);
  EXPECT_EQ(summary["xp"], 0);
}

TEST(HeadlessRun, LevelAndTrainOutsideTheTablesAreRefused) {
  for (const char* bad : {"--level 0", "--level 51", "--train 11", "--train x"})
    EXPECT_EQ(RunGame(std::string("--scene DesertTheme_Oil --frames 1 ") + bad).first, 2) << bad;
}

}  // namespace
