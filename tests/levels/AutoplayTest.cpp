#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

#include <engine/Application.h>

#include "level/LevelDescription.h"
#include "support/GameProcess.h"

namespace levels_testing {
namespace {

// The proof that the content is playable: the autopilot drives every level with every
// train, as a player would, and must finish it.
struct Run {
  int level;
  int train;
};

void PrintTo(const Run& run, std::ostream* out) { *out << "level " << run.level << " with train " << run.train; }

std::vector<Run> EveryLevelWithEveryTrain() {
  std::vector<Run> runs;
  for (int level = 1; level <= 10; ++level)
    for (int train = 1; train <= 10; ++train) runs.push_back({level, train});
  return runs;
}

// A good run with the first train, the only one a new player has, earns every level's three stars.
constexpr int kThreeStarTrain = 1;

class Autoplay : public ::testing::TestWithParam<Run> {};

TEST_P(Autoplay, CompletesTheLevel) {
  const auto [level, train] = GetParam();
  engine::Application::setContentPath(RAILRUN_CONTENT_DIR);
  const auto description = LevelDescription::Find(level);
  ASSERT_TRUE(description);
  const auto [code, out] = testing_support::RunGameHeadless(
      RAILRUN_BINARY, "--autoplay --level " + std::to_string(level) + " --train " + std::to_string(train));
  ASSERT_EQ(code, 0) << out;
  const nlohmann::json summary = nlohmann::json::parse(out, nullptr, false);
  ASSERT_TRUE(summary.is_object()) << out;
  EXPECT_EQ(summary["scene"], description->scene);
  EXPECT_EQ(summary["result"], "LevelComplete") << out;
  EXPECT_EQ(summary["title"], "") << out;
  EXPECT_EQ(summary["stationsServed"], description->stops()) << out;
  EXPECT_GT(summary["coins"].get<int>(), 0) << out;
  if (train == kThreeStarTrain) {
    EXPECT_EQ(summary["stars"], 3) << out;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, Autoplay, ::testing::ValuesIn(EveryLevelWithEveryTrain()), [](const auto& info) {
  return "Level" + std::to_string(info.param.level) + "_Train" + std::to_string(info.param.train);
});

TEST(AutoplayCommandLine, ALevelWithoutAFileIsRefused) {
  EXPECT_EQ(testing_support::RunGameHeadless(RAILRUN_BINARY, "--autoplay --level 30").first, 2);
}

}  // namespace
}  // namespace levels_testing
