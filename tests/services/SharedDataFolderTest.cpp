#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/WorldFixture.h"

namespace {

// Three games started at once on a new data folder set up its stores together: each waits for
// the others' locks, none takes a store another is making for a broken one, and every one saves.
TEST(SharedDataFolderTest, ThreeGamesStartingAtOnceOnANewFolderAllSave) {
  testing_support::TempDir dir;
  const std::string data = dir.file("data");
  std::filesystem::create_directories(data);
  std::vector<std::future<std::pair<int, std::string>>> games;
  std::vector<std::string> errors(3);
  for (std::string& error : errors)
    games.push_back(std::async(std::launch::async, [&data, &error] {
      return testing_support::RunGameHeadlessIn(data, RAILRUN_BINARY, "--scene TrainSelection --seconds 3", &error);
    }));
  for (size_t i = 0; i < games.size(); ++i) {
    const auto [code, last] = games[i].get();
    EXPECT_EQ(code, 0) << errors[i];
    const auto summary = nlohmann::json::parse(last, nullptr, false);
    EXPECT_EQ(summary.value("saved", false), true) << last << errors[i];
    EXPECT_EQ(errors[i].find("unreadable"), std::string::npos) << errors[i];
  }
  for (const auto& entry : std::filesystem::directory_iterator(data))
    EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
}

}  // namespace
