/*
 * Starts the built game headless as a separate process and judges it from outside, by its exit
 * code, the JSON summary on its output and the text on its error stream. The plain tests pass
 * arguments to RunGame and read back the pair of code and output. The parameterised ones first
 * copy the content folder to a temporary place, spoil one file there and point the game at the
 * copy with --content. Code 0 goes with a printed summary and code 2 with a refusal.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "support/GameProcess.h"
#include "support/WorldFixture.h"

namespace {

std::pair<int, std::string> RunGame(const std::string& arguments) {
  return testing_support::RunGameHeadless(RAILRUN_BINARY, arguments);
}

TEST(HeadlessRun, ThemeSceneReportsTheRunAfterTheFlyIn) {
  const auto [code, out] = RunGame("--scene SnowTheme_Oil --level 2 --train 1 --frames 240");
  ASSERT_EQ(code, 0) << out;
  // With exceptions turned off, output that is not JSON parses to a discarded value, so the
  // is_object check below fails and shows the raw output instead of the test ending in a throw.
  const nlohmann::json summary = nlohmann::json::parse(out, nullptr, false);
  ASSERT_TRUE(summary.is_object()) << out;
  EXPECT_EQ(summary["scene"], "SnowTheme_Oil");
  EXPECT_EQ(summary["state"], "GamePlay");
  EXPECT_EQ(summary["cameraMode"], "FreeHandView");
  EXPECT_EQ(summary["speed"], 0.0);
  EXPECT_EQ(summary["xp"], 0);
}

TEST(HeadlessRun, LevelAndTrainOutsideTheTablesAreRefused) {
  // 0 and 51 sit just outside levels 1 to 50, 11 is a train number past its table, and x is not a
  // number at all. Each is refused with code 2, even though the scene and frame count before it
  // are valid.
  for (const char* bad : {"--level 0", "--level 51", "--train 11", "--train x"})
    EXPECT_EQ(RunGame(std::string("--scene DesertTheme_Oil --frames 1 ") + bad).first, 2) << bad;
}

// A run on a copy of the content folder with one file spoilt.
struct Spoilt {
  const char* name;
  const char* file;  // below the content folder
  const char* from;  // text of the file replaced by `to`
  const char* to;
  const char* arguments;
  int exitCode;
  const char* line;  // on stderr either way
};

// GoogleTest finds this by its name and signature, and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Spoilt& s, std::ostream* out) { *out << s.name; }

class SpoiltContent : public ::testing::TestWithParam<Spoilt> {
 protected:
  void SetUp() override {
    // The damage is done to a copy in the fixture's own temporary folder, so the real content
    // stays intact and cases cannot disturb one another.
    std::filesystem::copy(RAILRUN_CONTENT_DIR, content(), std::filesystem::copy_options::recursive);
    const std::string path = content() + "/" + GetParam().file;
    std::string text;
    {
      // The inner block closes the reading stream before the same path is opened again for
      // writing, which truncates it.
      std::ifstream in(path);
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Only the first match is replaced. If the content changes and the text is gone, the assertion
    // stops the case here, rather than letting it run on an unspoilt file.
    const size_t at = text.find(GetParam().from);
    ASSERT_NE(at, std::string::npos) << GetParam().from;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the game reads the file.
    std::ofstream(path) << text.replace(at, std::string(GetParam().from).size(), GetParam().to);
  }
  std::string content() const { return dir_.file("content"); }
  testing_support::TempDir dir_;
};

TEST_P(SpoiltContent, ARefusedLevelOrSceneIsReportedAndEndsTheRunWithCodeTwo) {
  const Spoilt& s = GetParam();
  std::string errors;
  const auto [code, out] =
      testing_support::RunGameHeadless(RAILRUN_BINARY, "--content " + content() + " " + s.arguments, &errors);
  EXPECT_EQ(code, s.exitCode) << errors;
  EXPECT_NE(errors.find(s.line), std::string::npos) << errors;
  // Both directions are checked: code 2 must leave the output empty, and any other code must leave
  // something in it.
  EXPECT_EQ(out.empty(), s.exitCode == 2) << "a refused run prints no summary: " << out;
}

// The first three rows spoil Level04 in the same way. Asking for level 4 ends with code 2, while
// asking for level 2 ends with 0 and still reports the bad level on the error stream.
const Spoilt kSpoilt[] = {
    {"LevelAutoplayed", "levels/Level04.json", "\"at\": 2900", "\"at\": \"far\"", "--autoplay --level 4 --train 1", 2,
     "content/levels/Level04.json: /stations/1/at: expected a number"},
    {"LevelInItsThemeScene", "levels/Level04.json", "\"at\": 2900", "\"at\": \"far\"",
     "--scene SnowTheme_Oil --level 4 --frames 5", 2, "content/levels/Level04.json: refused (1 error)"},
    {"LevelBesideTheOneAskedFor", "levels/Level04.json", "\"at\": 2900", "\"at\": \"far\"",
     "--scene SnowTheme_Oil --level 2 --frames 5", 0, "content/levels/Level04.json: /stations/1/at: expected a number"},
    {"LevelNotJson", "levels/Level06.json", "\"legSeconds\"", "legSeconds", "--autoplay --level 6", 2,
     "content/levels/Level06.json: not valid JSON (line 4, column 3)"},
    {"ThemeSceneFile", "scenes/SnowTheme_Oil.json", "fogStartDistance", "fogStartDistnace",
     "--scene SnowTheme_Oil --level 2 --frames 5", 2,
     "content/scenes/SnowTheme_Oil.json: /objects/0/components/0/fields: unknown key \"fogStartDistnace\""},
    {"SharedSceneFile", "scenes/GamePlay.json", "\"loop\": false", "\"loop\": \"no\"", "--autoplay --level 1", 2,
     "content/scenes/GamePlay.json: /objects/3/children/0/components/0/fields/loop: expected true or false"},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Content, SpoiltContent, ::testing::ValuesIn(kSpoilt),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
