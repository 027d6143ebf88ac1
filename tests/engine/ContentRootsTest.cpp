/*
 * Checks how the engine chooses between two content folders and how it names a file in a log
 * message. Each test runs with both folders inside a temporary directory, set through
 * ApplicationSetup's static paths before the body and put back to the RAILRUN_ paths after it. One
 * test compares resolved paths, the other reads a faulty file and looks at what was logged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <engine/Application.h>
#include <engine/ContentReader.h>
#include <engine/platform/ApplicationSetup.h>

#include "support/WorldFixture.h"

namespace engine_tests {
namespace {

namespace fs = std::filesystem;

// The packaged content folder and the build's own (a content/ inside a build folder).
class ContentRootsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folders must exist before a test writes into them, since std::ofstream makes no
    // directories.
    fs::create_directories(packaged() / "sounds");
    fs::create_directories(generated() / "sounds");
    engine::ApplicationSetup::setContentPath(packaged().string());
    engine::ApplicationSetup::setGeneratedContentPath(generated().string());
  }
  void TearDown() override {
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    engine::ApplicationSetup::setGeneratedContentPath(RAILRUN_GENERATED_CONTENT_DIR);
  }
  fs::path packaged() const { return dir_.path() / "content"; }
  fs::path generated() const { return dir_.path() / "build" / "content"; }
  testing_support::TempDir dir_;
};

TEST_F(ContentRootsTest, AFileIsTakenFromTheContentFolderFirstThenFromTheBuildsOwn) {
  struct Case {
    const char* name;
    bool inPackaged, inGenerated;
    bool expectGenerated;
  };
  const Case cases[] = {
      {"only packaged", true, false, false},
      {"in both", true, true, false},
      {"only made by the build", false, true, true},
      // A file in neither is looked for where the content is, so that a mistake names it there.
      {"in neither", false, false, false},
  };
  for (const Case& c : cases) {
    const std::string relative = std::string("sounds/") + c.name + ".wav";
    if (c.inPackaged) std::ofstream(packaged() / relative) << "packaged";
    if (c.inGenerated) std::ofstream(generated() / relative) << "generated";
    // The path alone tells which folder won: "in both" exists twice, and the packaged copy must
    // hide the generated one.
    const fs::path expected = (c.expectGenerated ? generated() : packaged()) / relative;
    EXPECT_EQ(fs::path(engine::Application::contentFile(relative)), expected) << c.name;
  }
}

TEST_F(ContentRootsTest, AMistakeInAFileTheBuildMadeIsNamedAsContent) {
  const fs::path made = generated() / "sounds" / "Index.json";
  std::ofstream(made) << R"({"level": 4})";
  testing_support::LogCapture log;
  // List() on the absent key is what gets the message logged, so the capture has to be in place
  // before it.
  engine::ContentReader::Open(made.string()).root()["stations"].List();
  EXPECT_TRUE(log.Contains("content/sounds/Index.json: /stations: missing"));
  EXPECT_FALSE(log.Contains(dir_.path().string()));
}

}  // namespace
}  // namespace engine_tests
