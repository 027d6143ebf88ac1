#include <engine/SettingsStore.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/WorldFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// When a run is killed: never (it ends by itself), a moment after its start, a moment after the
// autopilot reports its stop at the last station (the results are written about a second of
// game time later), or in the middle of the nth write to the store's log after that stop.
struct Kill {
  enum class When { Never, AfterStart, AfterLastStop, AtWrite } when = When::Never;
  std::chrono::microseconds after{0};
  int write = 0;
};

// What the autopilot says when it stops at the last station.
constexpr const char* kLastStop = "stopped at station ([0-9]+) of \\1 ";

// The stderr of `railrun --headless --level N --autoplay` on the data folder, run with the
// kill-at-write library preloaded and killed with SIGKILL as `kill` says.
std::string PlayAndKill(const std::string& data, int level, const Kill& kill) {
  int errorFd = -1;
  const pid_t child = testing_support::SpawnWithErrorPipe(errorFd, [&] {
    const char* preloaded = std::getenv("LD_PRELOAD");
    const std::string preload = std::string(KILL_AT_WRITE_LIBRARY) + (preloaded ? std::string(":") + preloaded : "");
    setenv("LD_PRELOAD", preload.c_str(), 1);
    if (kill.when == Kill::When::AtWrite) {
      setenv("RAILRUN_KILL_AT_WRITE", std::to_string(kill.write).c_str(), 1);
      setenv("RAILRUN_KILL_ARMED_BY", kLastStop, 1);
    }
    const std::string levelText = std::to_string(level);
    execl(RAILRUN_BINARY, RAILRUN_BINARY, "--headless", "--data-dir", data.c_str(), "--level", levelText.c_str(),
          "--autoplay", "--ads", "none", static_cast<char*>(nullptr));
  });
  if (child < 0) return {};
  std::string err;  // what the run said before it ended or was killed
  const std::regex lastStop(kLastStop);
  bool timed = kill.when == Kill::When::AfterStart;
  auto deadline = Clock::now() + kill.after;
  char buf[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd p{errorFd, POLLIN, 0};
    const int ready = poll(&p, 1, timed ? static_cast<int>(std::max<long long>(left, 0)) : 60000);
    if (ready > 0) {
      const ssize_t n = read(errorFd, buf, sizeof buf);
      if (n <= 0) break;  // the run ended (or the preloaded library killed it)
      err.append(buf, static_cast<size_t>(n));
      if (kill.when == Kill::When::AfterLastStop && !timed && std::regex_search(err, lastStop)) {
        timed = true;
        deadline = Clock::now() + kill.after;
      }
      continue;
    }
    if (ready == 0) break;  // the moment has come, or no word from the run for a minute
  }
  ::kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  for (ssize_t n; (n = read(errorFd, buf, sizeof buf)) > 0;) err.append(buf, static_cast<size_t>(n));
  close(errorFd);
  return err;
}

std::string IntegrityOf(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
  std::string verdict = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
  sqlite3_finalize(st);
  sqlite3_close(db);
  return verdict;
}

// Rounds of play and kill; RAILRUN_KILL_ROUNDS=200 makes a long run of it.
int Rounds() {
  const char* rounds = std::getenv("RAILRUN_KILL_ROUNDS");
  return rounds ? std::max(2, std::atoi(rounds)) : 8;
}

// Autoplayed levels killed at random moments, some in the middle of writing their results: the
// store always opens cleanly, passes SQLite's integrity check, holds the results as one whole
// (the score is the balance, the star total the sum of the levels' stars) and keeps every
// result a run reported as saved.
TEST(KilledAutoplay, TheStoreSurvivesAndKeepsEveryAcknowledgedResult) {
#ifdef RAILRUN_SANITIZED
  // The sanitizers' own printf comes before the preloaded one; the store is the same in both builds.
  GTEST_SKIP() << "runs in the build without sanitizers";
#endif
  testing_support::TempDir dir;
  const std::string data = dir.file("data"), file = data + "/settings.db";
  std::mt19937 random(testing::UnitTest::GetInstance()->random_seed());
  const std::regex saved("Saved level ([0-9]+): ([0-9]+) stars, [0-9]+ coins, balance ([0-9]+)");
  std::vector<int> ackedStars(4, 0);
  int ackedBalance = 0, acknowledged = 0, killedWhileSaving = 0;
  const int rounds = Rounds();
  for (int round = 0; round < rounds; ++round) {
    const int level = (round / 3) % 3 + 1;
    Kill kill;  // the first run is left to finish, so that there is a result to keep
    if (round > 0) switch (round % 3) {
        case 0:
          kill = {Kill::When::AfterStart, std::chrono::microseconds(random() % 600000), 0};
          break;
        case 1:
          kill = {Kill::When::AtWrite, {}, 1 + (round / 3) % 6};
          break;
        default:
          kill = {Kill::When::AfterLastStop, std::chrono::microseconds(random() % 20000), 0};
      }
    SCOPED_TRACE("round " + std::to_string(round) + ", level " + std::to_string(level) + ", killed " +
                 (kill.when == Kill::When::AtWrite
                      ? "at write " + std::to_string(kill.write) + " after the last stop"
                      : std::to_string(kill.after.count()) + " us after " +
                            (kill.when == Kill::When::AfterStart ? "the start" : "the last stop")));
    const std::string err = PlayAndKill(data, level, kill);
    bool ackedNow = false;
    for (std::sregex_iterator it(err.begin(), err.end(), saved), end; it != end; ++it) {
      ackedStars[static_cast<size_t>(std::stoi((*it)[1]))] = std::stoi((*it)[2]);
      ackedBalance = std::stoi((*it)[3]);
      ++acknowledged;
      ackedNow = true;
    }
    if (kill.when == Kill::When::AtWrite && !ackedNow && err.find("kill-at-write: killed") != std::string::npos)
      ++killedWhileSaving;
    if (!std::filesystem::exists(file)) continue;  // killed before the store was made

    EXPECT_EQ(IntegrityOf(file), "ok");
    testing_support::LogCapture log;
    engine::SettingsStore store(file);
    ASSERT_TRUE(log.lines().empty()) << "the store opens cleanly: " << log.lines().front();
    const int coins = store.GetInt("CoinsAvalaibleInGame");
    EXPECT_GE(coins, ackedBalance);
    EXPECT_EQ(store.GetInt("GameScoreforLeaderboard"), coins);
    int total = 0;
    for (int l = 1; l <= 50; ++l) total += store.GetInt("StarsGainedInEachLevel" + std::to_string(l));
    if (store.HasKey("TotalStarsGainedInAllLevels")) {
      EXPECT_EQ(store.GetInt("TotalStarsGainedInAllLevels"), total);
    }
    for (int l = 1; l <= 3; ++l)
      EXPECT_GE(store.GetInt("StarsGainedInEachLevel" + std::to_string(l)), ackedStars[static_cast<size_t>(l)]) << l;
  }
  EXPECT_GT(acknowledged, 0) << "the first run saves its results";
  EXPECT_GT(killedWhileSaving, 0) << "some run dies between its last stop and its results' acknowledgement";
}

}  // namespace
