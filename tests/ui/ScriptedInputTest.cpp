/*
 * Drives the input system from small text scripts and checks what the game sees frame by frame.
 * Play adds a script as an input source, and Frames then advances the world until the events fall
 * due. Bad syntax is reported while a script is parsed, but a tap's object name is looked up only
 * when the tap fires. The controller cases follow a tap or back key through GUIClickEvent to the
 * clicks a FakeController records. One case runs the real program to check its exit status.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <engine/input/Input.h>
#include <engine/platform/ScriptedInputSource.h>
#include <engine/ui/Canvas.h>

#include "FakeController.h"
#include "core/GUIClickEvent.h"
#include "core/GlobalVariables.h"
#include "support/UiWorldTest.h"

using engine::Input;
using engine::ScriptedInputSource;
using engine::TouchPhase;
using engine::Vector2;

namespace {

class ScriptedInputTest : public testing_support::UiWorldTest {
 protected:
  void Play(const std::string& script) {
    // "test.input" is only the name for messages; the script text is passed directly and no file
    // is read.
    input().AddSource(std::make_unique<ScriptedInputSource>(script, "test.input"));
  }
};

TEST_F(ScriptedInputTest, EventsFireAtTheirTimeOrFrame) {
  // Three ways to give a time: plain seconds, "f" with a frame number, and seconds with an "s". At
  // 60 frames a second 0.1 is frame 6 and 0.25s is frame 15.
  Play("# a drag\n"
       "0.1 down 1 100 200\n"
       "f10 move 1 150 200   # by frame number\n"
       "0.25s up 1 150 210\n");
  Frames(5);
  EXPECT_EQ(Input::touchCount(), 0);
  Frames(1);  // frame 6: 0.1 s
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frames(4);  // frame 10
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The finger went from (100, 200) to (150, 200), so the delta covers just this move.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(50, 0));
  Frames(5);  // frame 15: 0.25 s
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(ScriptedInputTest, KeysBackAndTapsPressForOneFrame) {
  Play("0 key W\n0 back\n0 tap 30 40\n");
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(engine::Key::W));
  EXPECT_TRUE(Input::backKeyDown());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(30, 40));
  // The second frame is the release: the key is up, but the touch is still listed with phase
  // Ended, so GetTouch(0) remains valid.
  Frames(1);
  EXPECT_FALSE(Input::GetKey(engine::Key::W));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(ScriptedInputTest, HeldKeys) {
  Play("0 keydown S\nf3 keyup S\n");
  // Two frames stop just short of f3, and the next one reaches the release.
  Frames(2);
  EXPECT_TRUE(Input::GetKey(engine::Key::S));
  Frames(1);
  EXPECT_FALSE(Input::GetKey(engine::Key::S));
}

TEST_F(ScriptedInputTest, BadLinesAreLoggedAndSkipped) {
  testing_support::LogCapture log;
  // Each entry pairs a script line with the reason expected in the log. An entry's place in the
  // table is also its line number in the script, so both loops below must walk it in the same
  // order.
  const std::pair<const char*, const char*> bad[] = {
      {"soon down 0 1 1", "bad time 'soon'"},
      {"-1 back", "bad time '-1'"},
      {"fx back", "bad frame number 'fx'"},
      {"nan back", "bad time 'nan'"},  // numbers to from_chars, but never reached
      {"inf back", "bad time 'inf'"},
      {"1e999s back", "bad time '1e999s'"},
      {"0 down 0 nan 1", "expected down <finger> <x> <y>"},
      {"0 move 1 5 -inf", "expected move <finger> <x> <y>"},
      {"0", "missing event"},
      {"0 jump", "unknown event 'jump'"},
      {"0 down 0 1", "expected down <finger> <x> <y>"},
      {"0 up a 1 2", "expected up <finger> <x> <y>"},
      {"0 key Hyper", "unknown key 'Hyper'"},
      {"0 keydown", "expected keydown <key>"},
      {"0 back now", "back takes no arguments"},
      {"0 tap", "expected tap <x> <y> or tap <object name>"},
      {"0 cancel", "expected cancel <finger>"},
  };
  std::string script;
  for (const auto& [line, _] : bad) script += std::string(line) + "\n";
  // One good line after all the bad ones shows that parsing goes on to the end; it is the single
  // event counted below.
  script += "0 down 4 1 1\n";
  // Parsing happens in the constructor: the events are counted and the messages checked without
  // running a frame. The log capture therefore has to exist first.
  ScriptedInputSource source(script, "bad.input");
  EXPECT_EQ(source.eventCount(), 1u);
  int number = 0;
  // The number is raised before use, so the first entry is reported as "bad.input:1:".
  for (const auto& [line, why] : bad)
    EXPECT_TRUE(log.Contains("bad.input:" + std::to_string(++number) + ": " + why)) << line;
}

TEST_F(ScriptedInputTest, MissingFileOrAFolderIsAnError) {
  testing_support::LogCapture log;
  std::unique_ptr<ScriptedInputSource> source;
  EXPECT_FALSE(ScriptedInputSource::LoadFile("/nonexistent/file.input", source));
  // A failed load leaves the caller's pointer empty, so no half-built source can be added.
  EXPECT_FALSE(source);
  EXPECT_TRUE(log.Contains("Cannot read the input script '/nonexistent/file.input'"));
  testing_support::TempDir dir;
  EXPECT_FALSE(ScriptedInputSource::LoadFile(dir.path().string(), source));
  EXPECT_FALSE(source);
  EXPECT_TRUE(log.Contains("Cannot read the input script '" + dir.path().string() + "': it is a folder"));
}

TEST_F(ScriptedInputTest, TapOnANamedButtonReachesTheController) {
  // The scene set here is the one the FakeController is made for.
  GlobalVariables::mCurrentScene = eCURRENT_SCENE::LevelSelection;
  auto& controller = engine::Object::Create("Levels").AddComponent<FakeController>(eCURRENT_SCENE::LevelSelection);
  engine::Object& canvas = engine::Object::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  MakeElement("Play", 1100, 100, 160, 80, 0, &canvas.transform());
  MakeElement("Back", 100, 650, 160, 80, 0, &canvas.transform());
  engine::Object::Create("Input").AddComponent<GUIClickEvent>();

  testing_support::TempDir dir;
  const std::string path = dir.file("session.input");
  // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
  // before LoadFile reads it.
  std::ofstream(path) << "0.1 tap Play\n0.2 tap Nowhere\n0.3 back\n0.4 tap Back\n";
  std::unique_ptr<ScriptedInputSource> source;
  ASSERT_TRUE(ScriptedInputSource::LoadFile(path, source));
  input().AddSource(std::move(source));

  // Capturing starts after the load, so the message about "Nowhere" must come from the tap firing.
  testing_support::LogCapture log;
  // 40 frames are about 0.67 s, past the last event at 0.4 s, which is frame 24. The back key
  // arrives as "BackKeyButton", and the tap that found nothing adds no click.
  Frames(40);
  EXPECT_EQ(controller.clicks, (std::vector<std::string>{"Play", "BackKeyButton", "Back"}));
  EXPECT_TRUE(log.Contains(path + ":2: no active UI element or collider named 'Nowhere' to tap"));
}

}  // namespace

namespace {

TEST(InputOptionTest, UnreadableScriptStopsTheProgram) {
  testing_support::TempDir dir;
  // The second path is the temporary folder itself, which exists but is not a script.
  for (const std::string& script : {dir.file("missing.input"), dir.path().string()}) {
    std::ostringstream command;
    command << RAILRUN_BINARY << " --headless --frames 1 --data-dir " << dir.file("data") << " --input " << script
            << " > " << dir.file("out.txt") << " 2>&1";
    // system returns a wait status, not the exit code; it has to be a normal exit before
    // WEXITSTATUS means anything.
    const int status = std::system(command.str().c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2) << script;
  }
  // Both runs were given the same data folder, so one check after the loop covers them.
  EXPECT_FALSE(std::filesystem::exists(dir.file("data"))) << "nothing was started";
}

}  // namespace

namespace {

// "Horn" is also the horn's sound source, and a hidden popup may hold a "Resume": a tap by
// name goes to the control that is on screen.
TEST_F(ScriptedInputTest, TapByNameFindsTheControlOnScreenAmongNamesakes) {
  GlobalVariables::mCurrentScene = eCURRENT_SCENE::LevelSelection;
  auto& controller = engine::Object::Create("Levels").AddComponent<FakeController>(eCURRENT_SCENE::LevelSelection);
  engine::Object::Create("Horn");  // no UI at all, and found first by name
  engine::Object& hidden = engine::Object::Create("Hidden");
  hidden.AddComponent<engine::Canvas>().setEnabled(false);
  MakeElement("Horn", 100, 100, 80, 80, 0, &hidden.transform());
  engine::Object& shown = engine::Object::Create("Shown");
  shown.AddComponent<engine::Canvas>();
  engine::Object& horn = MakeElement("Horn", 900, 500, 80, 80, 0, &shown.transform());
  engine::Object::Create("Input").AddComponent<GUIClickEvent>();

  Play("0.1 tap Horn\n");
  testing_support::LogCapture log;
  // The tap falls on frame 6 and its release on frame 7, so these nine frames hold the whole
  // press.
  Frames(1);
  Frames(8);
  EXPECT_EQ(controller.clicks, std::vector<std::string>{"Horn"});
  EXPECT_FALSE(log.Contains("to tap"));

  controller.clicks.clear();
  // What remains is a "Horn" without UI and one under a disabled canvas. Neither may be tapped, so
  // the second script has to end in the log message.
  horn.SetActive(false);
  Play("0.3 tap Horn\n");
  Frames(20);
  EXPECT_TRUE(controller.clicks.empty()) << "the hidden one is not on screen";
  EXPECT_TRUE(log.Contains("no active UI element or collider named 'Horn' to tap"));
}

}  // namespace
