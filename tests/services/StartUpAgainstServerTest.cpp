// The game as a player starts it, against the maker's server misbehaving in every way start-up
// must survive: each run reaches the next scene within 12 s of real time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <regex>

#include "support/GameProcess.h"
#include "support/LocalServer.h"
#include "support/WorldFixture.h"

namespace {

// Names version 1.0.0, for which the cases expect no update dialog.
const char* const kGoodDocument = R"({"version": {"armv7": "1.0.0"}, "MoreGames": "com.quillon.cargotrain"})";

struct Case {
  std::string name;
  std::string document;  // config/BaseData.json on the server; empty: none
  std::string switches;  // of the maker's server; "none" for no server, "refused" for a closed port
  // This and configSource are what the game's summary must report at the end; they do not steer
  // the run.
  bool online;
  std::string configSource;
  bool updateOffered = false;  // the document names another version: the dialog comes and nobody answers
};

struct Outcome {
  // Stays -1 until the game has exited, so an outcome that was never filled in cannot pass for
  // success.
  int exitCode = -1;
  nlohmann::json summary;
  std::string log;
  int startupMs = -1;  // from "Start-up done after N ms", -1 when start-up never finished
};

// The default run lasts 12.5 s, a little over the 12 s limit, so a start-up that finishes just in
// time is still logged. Each call has its own folder and server, which lets the cases run side by
// side.
Outcome StartGame(const Case& c, const std::string& extraArguments = "--seconds 12.5") {
  testing_support::TempDir root;
  std::filesystem::create_directories(root.path() / "config");
  if (!c.document.empty()) std::ofstream(root.file("config/BaseData.json")) << c.document;
  // Declared after the folder and kept in this scope, so the server runs until the game has exited
  // and is gone before its folder is deleted.
  std::unique_ptr<testing_support::MakerServerProcess> server;
  std::string address;
  if (c.switches == "refused") {
    address = "http://127.0.0.1:1";
  } else if (c.switches != "none") {
    server = std::make_unique<testing_support::MakerServerProcess>(root.path().string(), c.switches);
    address = server->address();
  }
  Outcome out;
  // Without adverts: the launch advert would wait for its close button.
  const std::string arguments = (address.empty() ? "" : "--server " + address + " ") + "--ads none " + extraArguments;
  const auto [code, last] = testing_support::RunGameHeadless(RAILRUN_BINARY, arguments, &out.log);
  out.exitCode = code;
  // Parsing without exceptions turns output that is not JSON into a discarded value, which the
  // caller's is_object() check catches.
  out.summary = nlohmann::json::parse(last, nullptr, false);
  std::smatch m;
  // "Start-up done after 350 ms" gives 350; without a match startupMs keeps its -1.
  if (std::regex_search(out.log, m, std::regex("Start-up done after (\\d+) ms"))) out.startupMs = std::stoi(m[1]);
  return out;
}

TEST(StartUpAgainstServerTest, EveryFailureReachesTheNextSceneWithin12Seconds) {
  // With --only /config just the document misbehaves, so the game is online yet falls back to the
  // built-in one. A plain --hang stops every answer, so the game counts as offline.
  const std::vector<Case> cases = {
      {"no server", "", "none", false, "builtin"},
      {"refused connection", kGoodDocument, "refused", false, "builtin"},
      {"server that never answers", kGoodDocument, "--hang", false, "builtin"},
      {"document that never comes", kGoodDocument, "--hang --only /config", true, "builtin"},
      {"HTTP 500", kGoodDocument, "--error 500 --only /config", true, "builtin"},
      {"HTML error page", kGoodDocument, "--garbage --only /config", true, "builtin"},
      {"invalid JSON", "{\"version\": {\"armv7\": ", "", true, "builtin"},
      {"50 MB body", kGoodDocument, "--huge 50 --only /config", true, "builtin"},
      {"no version.armv7", R"({"MoreGames": "Quillon"})", "", true, "remote"},
      {"slow but in time", kGoodDocument, "--slow 1", true, "remote"},
      {"another version, nobody at the dialog", R"({"version": {"armv7": "9.9.9"}})", "", true, "remote", true},
  };
  // Side by side: most of each run is waiting on the network.
  std::vector<std::future<Outcome>> runs;
  // Each run refers to its entry in cases, which must therefore outlive the futures. It does even
  // when an ASSERT returns early, because a future from std::async waits for its run when
  // destroyed.
  for (const Case& c : cases) runs.push_back(std::async(std::launch::async, [&c] { return StartGame(c); }));
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const Outcome out = runs[i].get();
    SCOPED_TRACE(c.name);
    EXPECT_EQ(out.exitCode, 0) << out.log;
    // Must stop the test here, since the lines below index the summary by key.
    ASSERT_TRUE(out.summary.is_object()) << out.log;
    EXPECT_GE(out.startupMs, 0) << "start-up never finished:\n" << out.log;
    EXPECT_LE(out.startupMs, 12000);
    EXPECT_NE(out.log.find("opening MenuScene"), std::string::npos);
    EXPECT_EQ(out.summary["online"], c.online);
    EXPECT_EQ(out.summary["configSource"], c.configSource);
    // Compares both ways: the dialog has to appear in the one case that expects it and stay away
    // in all others.
    EXPECT_EQ(out.log.find("A new version of the game is available") != std::string::npos, c.updateOffered);
    EXPECT_EQ(out.log.find("Nobody answered the update dialog") != std::string::npos, c.updateOffered);
  }
}

TEST(StartUpAgainstServerTest, AnotherVersionOpensTheUpdateDialogAndCancelGoesOn) {
  testing_support::TempDir scripts;
  const std::string cancel = scripts.file("cancel.txt");
  // The script taps the button named No one second into the run; the dialog shows it as Cancel.
  std::ofstream(cancel) << "1.0 tap No\n";
  const Case c{"other version", R"({"version": {"armv7": "9.9.9"}})", "", true, "remote"};

  // Ends at 0.8 s, before any answer, to show that start-up is still held at the dialog.
  const Outcome waiting = StartGame(c, "--seconds 0.8");
  EXPECT_NE(waiting.log.find("dialog: A new version of the game is available. Please update [Update] [Cancel]"), std::string::npos)
      << waiting.log;
  EXPECT_EQ(waiting.startupMs, -1) << "start-up waits at the dialog";

  const Outcome cancelled = StartGame(c, "--seconds 2 --input " + cancel);
  // The tap comes at 1.0 s, so start-up cannot be done much earlier; 900 ms leaves some slack for
  // where the two clocks start.
  EXPECT_GE(cancelled.startupMs, 900) << cancelled.log;
  EXPECT_EQ(cancelled.summary["openedUrls"], nlohmann::json::array());
}

TEST(StartUpAgainstServerTest, UpdateOpensTheStorePageAndGoesOn) {
  testing_support::TempDir scripts;
  const std::string update = scripts.file("update.txt");
  std::ofstream(update) << "1.0 tap Yes\n";
  const Outcome out = StartGame({"other version", R"({"version": {"armv7": "9.9.9"}})", "", true, "remote"},
                                "--seconds 2 --input " + update);
  // Start-up also completes after Update: opening the store page does not end the game or leave it
  // waiting.
  EXPECT_GE(out.startupMs, 900) << out.log;
  EXPECT_EQ(out.summary["openedUrls"],
            nlohmann::json::array({"https://play.google.com/store/apps/details?id=com.quillon.railrun"}));
}

}  // namespace
