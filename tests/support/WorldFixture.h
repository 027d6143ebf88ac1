#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <engine/Log.h>
#include <engine/World.h>

namespace testing_support {

// A fresh world, an in-memory settings store and the game's run state at its start values for each test.
class WorldTest : public ::testing::Test {
 protected:
  WorldTest();
  ~WorldTest() override;
  // Runs n frames of dt seconds.
  void Frames(int n, float dt = 1.0f / 60.0f);
  engine::World& world() { return *world_; }

 private:
  std::unique_ptr<engine::World> world_;
};

// A temporary folder removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(const std::string& text) const;
  size_t Count(const std::string& line) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<std::string> lines_;
};

}  // namespace testing_support
