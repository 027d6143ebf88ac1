#include <engine/Application.h>
#include <engine/platform/ApplicationSetup.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "level/world/LevelDescription.h"
#include "support/GameProcess.h"
#include "support/WorldFixture.h"

namespace levels_testing {
namespace {

// The proof that the content is playable: the autopilot drives every level with every
// train, as a player would, and must finish it.
struct Run {
  int level;
  int train;
};

void PrintTo(const Run& run, std::ostream* out) { *out << "level " << run.level << " with train " << run.train; }

// Levels 1 to 10 with every train; the later ones with the first train (the slowest), the
// last (the fastest) and one more, another from level to level. RAILRUN_ALL_RUNS=1 runs every
// level with every train; RAILRUN_FEW_RUNS=1 (the sanitizer build, where a run takes several
// times as long) only the first level of each theme with the first and the last train (see README).
std::vector<Run> Runs() {
  const bool all = std::getenv("RAILRUN_ALL_RUNS") != nullptr;
  const bool few = !all && std::getenv("RAILRUN_FEW_RUNS") != nullptr;
  constexpr int kFirstOfEachTheme[] = {1, 2, 21, 22, 23};
  std::vector<Run> runs;
  for (int level = 1; level <= 50; ++level) {
    if (few && std::ranges::find(kFirstOfEachTheme, level) == std::end(kFirstOfEachTheme)) continue;
    for (int train = 1; train <= 10; ++train)
      if (all || (level <= 10 && !few) || train == 1 || train == 10 || (!few && train == 2 + level % 8))
        runs.push_back({level, train});
  }
  return runs;
}

// The level targets are set so that a good run takes three stars with any train: experience
// comes per second driven, so they are set by what the fastest train earns
// (tools/campaign/calibrate.py).
class Autoplay : public ::testing::TestWithParam<Run> {};

TEST_P(Autoplay, CompletesTheLevel) {
  const auto [level, train] = GetParam();
  engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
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
  EXPECT_EQ(summary["stars"], 3) << out;
}

INSTANTIATE_TEST_SUITE_P(Levels, Autoplay, ::testing::ValuesIn(Runs()), [](const auto& info) {
  return "Level" + std::to_string(info.param.level) + "_Train" + std::to_string(info.param.train);
});

TEST(AutoplayCommandLine, ALevelWithoutAFileIsRefused) {
  // The game's content with one level file missing.
  testing_support::TempDir dir;
  const std::filesystem::path content(RAILRUN_CONTENT_DIR);
  for (const auto& entry : std::filesystem::directory_iterator(content))
    if (entry.path().filename() != "levels")
      std::filesystem::create_directory_symlink(entry.path(), dir.path() / entry.path().filename());
  std::filesystem::create_directory(dir.path() / "levels");
  for (const char* file : {"Level01.json", "Level21.json"})
    std::filesystem::create_symlink(content / "levels" / file, dir.path() / "levels" / file);
  const std::string folder = " --content " + dir.path().string();
  EXPECT_EQ(testing_support::RunGameHeadless(RAILRUN_BINARY, "--autoplay --level 30" + folder).first, 2);
  EXPECT_EQ(
      testing_support::RunGameHeadless(RAILRUN_BINARY, "--frames 2 --level 21 --scene \"City theme\"" + folder).first,
      0);
}

// The third way in: a drive from a script (a finger pushing the throttle up, the keys braking
// and sounding the horn) written down with --record plays again to the same end.
TEST(RecordedDrive, ReplaysToTheSameEnd) {
  const testing_support::TempDir dir;
  const std::string script = dir.file("script.txt"), recording = dir.file("recording.txt");
  std::ofstream(script) << "5.0 down 1 1198 362\n5.1 up 1 1198 362\n"  // the lever's top
                           "40.0 keydown Space\n41.0 keyup Space\n"
                           "41.5 keydown H\n42.0 keyup H\n";
  const std::string level = " --level 2 --scene SnowTheme_Oil --seconds 43";
  const auto [recordedCode, recorded] =
      testing_support::RunGameHeadless(RAILRUN_BINARY, "--input '" + script + "' --record '" + recording + "'" + level);
  ASSERT_EQ(recordedCode, 0) << recorded;
  const auto [replayedCode, replayed] = testing_support::RunGameHeadless(RAILRUN_BINARY, "--input '" + recording + "'" + level);
  ASSERT_EQ(replayedCode, 0) << replayed;
  const nlohmann::json first = nlohmann::json::parse(recorded, nullptr, false);
  const nlohmann::json again = nlohmann::json::parse(replayed, nullptr, false);
  ASSERT_TRUE(first.is_object() && again.is_object()) << recorded << "\n" << replayed;
  EXPECT_GT(first["speed"].get<float>(), 20.0f) << "the drive went somewhere";
  for (const char* field : {"frames", "simTime", "state", "speed", "xp", "result", "stationsServed"})
    EXPECT_EQ(again[field], first[field]) << field;
}

}  // namespace
}  // namespace levels_testing
