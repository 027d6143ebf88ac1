/*
 * Starts tests from known global state and cleans up after them. The fixture builds a world,
 * resets the run state and settings and points the data path at a temporary folder; Frames then
 * steps that world by hand. The folder and the log listener last as long as the objects that hold
 * them.
 */
#include "support/WorldFixture.h"

#include <algorithm>
#include <random>

#include <engine/Application.h>
#include <engine/SettingsStore.h>
#include <engine/platform/ApplicationSetup.h>

#include "core/RunState.h"

namespace testing_support {

WorldTest::WorldTest() : world_(std::make_unique<engine::World>()) {
  RunState::Reset();
  engine::Settings::UseInMemory();
  // Whatever a test asks for the data folder, it never gets the player's real one.
  static const TempDir dataDir;
  // The folder is static, so it is made once and outlives the tests that share it.
  engine::ApplicationSetup::setPersistentDataPath(dataDir.path().string());
}
WorldTest::~WorldTest() { world_.reset(); }

void WorldTest::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) world_->Frame(dt);
}

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("railrun-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}
TempDir::~TempDir() {
  // With an error_code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture()
    : id_(engine::Log::AddListener([this](engine::Log::Level, std::string_view line) { lines_.emplace_back(line); })) {}
// The listener captured this object's address, so it must not outlive the object.
LogCapture::~LogCapture() { engine::Log::RemoveListener(id_); }

bool LogCapture::Contains(const std::string& text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}
size_t LogCapture::Count(const std::string& line) const {
  return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace testing_support
