/*
 * Starts the built game executable through the shell with many command lines and checks what a
 * caller can see: the exit code, the error lines on stderr, the JSON summary on stdout and the
 * files left on disk. Every run goes through one helper, which sends both streams to files in the
 * test's temporary folder and reads them back. The tests pass the data folder themselves, so
 * several runs in one test can share it. Code 0 stands for a finished run, 2 for one that could
 * not start as asked, and 1 for an autopilot that ran out of time.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/WorldFixture.h"

namespace engine_tests {
namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string out, err;
  // Splits at newlines, so a message that echoed a raw newline from an argument would count as two
  // lines. Empty text gives no lines, which is why callers check for that before they use back().
  std::vector<std::string> errLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the game executable with a home folder of its own, so nothing reaches the user's data.
class CommandLineTest : public testing::Test {
 protected:
  // The arguments are pasted into the shell command unchanged, so quotes and $(...) in them are
  // the shell's to interpret; several cases depend on this. Each run overwrites the two output
  // files, but the texts are read into the result first, so an earlier result stays valid.
  RunResult Run(const std::string& args) {
    const fs::path out = dir.path() / "stdout.txt", err = dir.path() / "stderr.txt";
    const std::string cmd = "HOME='" + dir.file("home") + "' XDG_DATA_HOME='" + dir.file("home/share") + "' '" +
                            RAILRUN_BINARY + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    RunResult r;
    // The status is that of the shell. An exit code lies between 0 and 255, so -1 cannot match any
    // code a test expects.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
  }
  std::string DataDir() const { return dir.file("data"); }

  testing_support::TempDir dir;
};

TEST_F(CommandLineTest, HelpListsEveryOption) {
  const RunResult r = Run("--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* option :
       {"--headless", "--data-dir", "--content", "--scene", "--frames", "--seconds", "--log", "--frame-log", "--help"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  EXPECT_FALSE(fs::exists(dir.file("home"))) << "no data folder is made";
}

TEST_F(CommandLineTest, BadCommandLinesGiveOneLineAndExitCodeTwo) {
  struct Case {
    const char* args;
    const char* mentions;
  };
  // In the printf cases the shell hands the game an argument with a real newline, while the text
  // looked for holds a backslash and an n. The message must therefore print the newline escaped,
  // or it would break into two lines.
  const Case cases[] = {
      {"--bogus", "--bogus"},
      {"--headless --frames", "--frames"},
      {"--frames many", "many"},
      {"--frames -3", "-3"},
      {"--seconds soon", "soon"},
      {"--seconds nan", "nan"},
      {"--frames \"$(printf 'two\\nlines')\"", "not 'two\\nlines'"},  // still one line
      {"--seconds inf", "inf"},
      {"--seconds 1e999", "1e999"},
      {"--data-dir ''", "--data-dir needs a value, not an empty one"},
      {"--content ''", "--content"},
      {"--input ''", "--input"},
      {"--log ''", "--log"},
      {"--scene ''", "--scene"},
      {"--screenshot ''", "--screenshot"},
      {"--content /nonexistent/content", "the content folder '/nonexistent/content' is not a folder"},
      {"--screenshot /nonexistent/shot.png", "no folder for the screenshot"},
      {"--frame-log ''", "--frame-log"},
      {"--frame-log /nonexistent/frames.txt", "no folder for the frame log"},
      {"--scene NoSuchScene --headless", "NoSuchScene"},
      {"extra", "extra"},
      {"--window 640x480", "640x480"},
      {"--window big", "big"},
      {"--window 1280x", "1280x"},
      {"--window \"$(printf '800x\\n600')\"", "not '800x\\n600'"},
      {"--ads sometimes", "not 'sometimes'"},
      {"--ads \"$(printf 'te\\nst')\"", "not 'te\\nst'"},
      {"--until-scene \"$(printf 'Menu\\nScene')\"", "unknown scene 'Menu\\nScene'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // The data folder comes after the case's own arguments, and this matters to some of them.
    // "--headless --frames" finds "--data-dir" where its number should be, and "--data-dir ''"
    // must be refused although a good folder follows it.
    const RunResult r = Run(std::string(c.args) + " --data-dir '" + DataDir() + "'");
    EXPECT_EQ(r.exitCode, 2);
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // All the cases share one data folder, so this single check after the loop covers every one of
  // them.
  EXPECT_FALSE(fs::exists(DataDir() + "/settings.db")) << "a bad command line starts nothing";
}

TEST_F(CommandLineTest, RunThatCannotStartWhatItWasAskedEndsWithCodeTwoAndItsReason) {
  struct Case {
    std::string args;
    std::string reason;
  };
  const std::string noLevels = dir.file("no-levels");
  fs::create_directories(noLevels);
  const std::string pipe = dir.file("pipe");
  // Nothing ever opens this pipe for writing, so a game that opened it for plain reading would
  // block, and Run would wait with it.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const Case cases[] = {
      {"--headless --scene SnowTheme_Oil --level 1 --autoplay", "the scene 'SnowTheme_Oil' has no level 1"},
      {"--headless --scene DesertTheme_Oil --level 11 --frames 600", "the scene 'DesertTheme_Oil' has no level 11"},
      {"--scene DesertTheme_Oil --level 12 --frames 600", "the scene 'DesertTheme_Oil' has no level 12"},  // windowed
      {"--headless --level 11 --autoplay --content '" + noLevels + "'", "level 11 has no good level file to play"},
      // Neither waits: a pipe is refused before it is read, a full disk before the run starts.
      {"--headless --frames 5 --input '" + pipe + "'", "cannot read the input script '" + pipe + "'"},
      {"--headless --frames 5 --input /dev/zero", "cannot read the input script '/dev/zero'"},
      {"--headless --frames 5 --record /dev/full", "cannot write the recording '/dev/full'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const RunResult r = Run(c.args + " --data-dir '" + DataDir() + "'");
    EXPECT_EQ(r.exitCode, 2);
    ASSERT_FALSE(r.errLines().empty());
    // Other log lines may come first here, unlike for a malformed command line, so just the last
    // line is compared, but as a whole.
    EXPECT_EQ(r.errLines().back(), std::string("railrun: ") + c.reason);
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

TEST_F(CommandLineTest, AutoplayEndsEvenWhenTheGameIsPausedForGood) {
  const std::string script = dir.file("pause.input");
  // The script pauses the game and has no line that resumes it, so the level cannot be finished
  // and the run has to end by its own time limit.
  std::ofstream(script) << "12 tap PauseButton\n";
  const RunResult r = Run("--headless --level 1 --autoplay --input '" + script + "' --data-dir '" + DataDir() + "'");
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_FALSE(r.errLines().empty());
  // The limit is worked out from the level: 2 x 165 + 300 = 630.
  EXPECT_EQ(r.errLines().back(), "railrun: the autopilot did not finish level 1 in 630 s") << "twice 165 s + 300 s";
  const auto summary = nlohmann::json::parse(r.out, nullptr, false);
  EXPECT_EQ(summary["result"], "running") << r.out;
  EXPECT_EQ(summary["state"], "Pause");
}

TEST_F(CommandLineTest, HeadlessRunPrintsOneJsonSummary) {
  const RunResult r = Run("--headless --frames 5 --data-dir '" + DataDir() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Exactly one newline means that the summary is a single line and that no log text has strayed
  // onto stdout.
  ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  const auto summary = nlohmann::json::parse(r.out);
  EXPECT_FALSE(summary.at("scene").get<std::string>().empty()) << "the first scene opens";
  EXPECT_EQ(summary.at("frames"), 5);
  // A headless run advances 1/60 s a frame, so 5 frames make about 0.0833 s of game time, however
  // long the run really took.
  EXPECT_NEAR(summary.at("simTime").get<double>(), 5.0 / 60.0, 1e-4);
  EXPECT_TRUE(fs::exists(DataDir() + "/settings.db")) << "the settings store lives in the data folder";
  EXPECT_FALSE(fs::exists(dir.file("home"))) << "the user's folder is left alone";
}

TEST_F(CommandLineTest, SceneAndSecondsChooseWhereToStartAndWhenToStop) {
  const RunResult first = Run("--headless --frames 1 --data-dir '" + DataDir() + "'");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(nlohmann::json::parse(first.out).at("scene"), "StartScene");
  // The showcase stays where it is (the first scene moves on to the menu).
  const RunResult r = Run("--headless --seconds 0.5 --scene Showcase --data-dir '" + DataDir() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto summary = nlohmann::json::parse(r.out);
  // Half a second at 60 frames a second is 30 frames.
  EXPECT_EQ(summary.at("frames"), 30);
  EXPECT_NEAR(summary.at("simTime").get<double>(), 0.5, 1e-4);
  EXPECT_EQ(summary.at("scene"), "Showcase");
}

TEST_F(CommandLineTest, LogFileReceivesTheLog) {
  const std::string logFile = dir.file("run.log");
  const RunResult r = Run("--headless --frames 2 --log '" + logFile + "' --data-dir '" + DataDir() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string log = Slurp(logFile);
  EXPECT_NE(log.find("Rail Run"), std::string::npos) << log;
  EXPECT_NE(r.err.find("Rail Run"), std::string::npos) << "the log also goes to stderr";

  // No data folder is given here; the home folder set by Run keeps this run away from the user's
  // data all the same.
  const RunResult bad = Run("--headless --frames 1 --log '" + dir.file("no/such/dir/run.log") + "'");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.errLines().size(), 1u) << bad.err;
}

TEST_F(CommandLineTest, OutsideFilesThatAreNoTextOrNoFileStillGiveASummary) {
  // A language table with bytes that are not UTF-8 in a language's name, and a data record
  // that is a pipe: the run neither aborts nor waits.
  const fs::path content = dir.path() / "content";
  // The content is copied because the table is about to be damaged, and the other tests read the
  // real folder.
  fs::copy(RAILRUN_CONTENT_DIR, content, fs::copy_options::recursive);
  const fs::path table = content / "MultiLanguageData.txt";
  std::string text = Slurp(table);
  // The inner find gives the first tab and the outer one the second, so the two bytes land at the
  // end of the first line's second column. ENGLISH becomes ENGLISH followed by E9 FF.
  text.insert(text.find('\t', text.find('\t') + 1), "\xE9\xFF");
  std::ofstream(table, std::ios::binary) << text;
  fs::create_directories(DataDir());
  // The data folder has to exist before the run so that the pipe can already stand where the game
  // looks for its record.
  ASSERT_EQ(::mkfifo((DataDir() + "/GameData.dat").c_str(), 0600), 0);
  const RunResult r = Run("--headless --frames 30 --content '" + content.string() + "' --data-dir '" + DataDir() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // With exceptions switched off, bad JSON gives a discarded value. The next check then fails and
  // shows the output, where a throw would hide it.
  const auto summary = nlohmann::json::parse(r.out, nullptr, false);
  ASSERT_TRUE(summary.is_object()) << r.out;
  // Each of the two bad bytes is replaced by U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(summary.at("language"), "ENGLISH\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_NE(r.err.find("MultiLanguageData.txt:1: 2 bytes not UTF-8"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("GameData.dat cannot be read: it is a named pipe"), std::string::npos) << r.err;
}

TEST_F(CommandLineTest, UnusableDataFolderRunsWithSettingsInMemory) {
  { std::ofstream(DataDir()) << "a file, not a folder"; }
  // A plain file occupies the data folder's path, so no store can be made below it. The stream
  // that wrote it was closed at the end of its block, so the text is on disk before the game
  // starts.
  const RunResult r = Run("--headless --frames 1 --data-dir '" + DataDir() + "'");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.err.find("cannot be opened"), std::string::npos) << r.err;
  EXPECT_EQ(Slurp(DataDir()), "a file, not a folder");
  EXPECT_EQ(nlohmann::json::parse(r.out).at("frames"), 1);
}

}  // namespace
}  // namespace engine_tests
