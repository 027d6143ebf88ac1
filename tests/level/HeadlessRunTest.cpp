#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "support/GameProcess.h"

namespace {

std::pair<int, std::string> RunGame(const std::string& arguments) {
  return testing_support::RunGameHeadless(RAILRUN_BINARY, arguments);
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
