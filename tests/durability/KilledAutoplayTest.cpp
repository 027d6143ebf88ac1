#include <engine/SettingsStore.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/WorldFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// Starts `railrun --headless --level N --autoplay` on the data folder and kills it with SIGKILL
// either `after` its start or, when `nearTheEnd`, a moment after the autopilot reports its stop
// at the last station: the level's results are written about a second of game time later.
std::string PlayAndKill(const std::string& data, int level, std::chrono::microseconds after, bool nearTheEnd) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(fds[1], STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(fds[0]);
    const std::string levelText = std::to_string(level);
    execl(RAILRUN_BINARY, RAILRUN_BINARY, "--headless", "--data-dir", data.c_str(), "--level", levelText.c_str(),
          "--autoplay", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string err;  // what the run said before it ended or was killed
  const auto start = Clock::now();
  const std::regex lastStop("stopped at station ([0-9]+) of \\1 ");
  bool armed = !nearTheEnd;
  auto deadline = start + after;
  char buf[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd p{fds[0], POLLIN, 0};
    const int ready = armed ? poll(&p, 1, static_cast<int>(std::max<long long>(left, 0))) : poll(&p, 1, 5000);
    if (ready > 0) {
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;  // the run ended by itself
      err.append(buf, static_cast<size_t>(n));
      if (!armed && std::regex_search(err, lastStop)) {
        armed = true;
        deadline = Clock::now() + after;
      }
      continue;
    }
    if (!armed) break;  // no word from the run for seconds: let it be killed now
    if (Clock::now() >= deadline) break;
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) err.append(buf, static_cast<size_t>(n));
  close(fds[0]);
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

// Autoplayed levels killed at random moments, some just as their results are being written:
// the store always opens cleanly, passes SQLite's integrity check, holds the results as one
// whole (the score is the balance, the star total the sum of the levels' stars) and keeps
// every result a run reported as saved.
TEST(KilledAutoplay, TheStoreSurvivesAndKeepsEveryAcknowledgedResult) {
  testing_support::TempDir dir;
  const std::string data = dir.file("data"), file = data + "/settings.db";
  std::mt19937 random(testing::UnitTest::GetInstance()->random_seed());
  const std::regex saved("Saved level ([0-9]+): ([0-9]+) stars, [0-9]+ coins, balance ([0-9]+)");
  std::vector<int> ackedStars(4, 0);
  int ackedBalance = 0, acknowledged = 0;
  for (int round = 0; round < 8; ++round) {
    const int level = round % 3 + 1;
    const bool nearTheEnd = round % 2 == 1;
    // The first run is left to finish, so that there is a result to keep.
    const auto after = std::chrono::microseconds(round == 0   ? 60000000
                                                 : nearTheEnd ? random() % 20000
                                                              : random() % 600000);
    SCOPED_TRACE("round " + std::to_string(round) + ", level " + std::to_string(level) + ", killed " +
                 std::to_string(after.count()) + " us " + (nearTheEnd ? "after the last stop" : "after the start"));
    const std::string err = PlayAndKill(data, level, after, nearTheEnd);
    for (std::sregex_iterator it(err.begin(), err.end(), saved), end; it != end; ++it) {
      ackedStars[static_cast<size_t>(std::stoi((*it)[1]))] = std::stoi((*it)[2]);
      ackedBalance = std::stoi((*it)[3]);
      ++acknowledged;
    }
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
}

}  // namespace
