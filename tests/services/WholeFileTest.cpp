#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "services/WholeFile.h"
#include "support/ForkedWriter.h"
#include "support/WorldFixture.h"

namespace {

// Two games on one data folder save the same file over and over at the same time: every save
// must succeed and the file must always be one of the two whole texts, never a mix or a loss.
TEST(WholeFileTest, TwoProcessesSavingOneFileNeverTearIt) {
  testing_support::TempDir dir;
  const std::string path = dir.file("GameData.dat");
  const std::string texts[2] = {std::string(200 * 1024, 'a'), std::string(150 * 1024, 'b')};
  auto saver = [&](const std::string& text) {
    return [&path, text](int reports) {
      int failures = 0;
      for (int i = 0; i < 150; ++i) {
        std::string why;
        failures += !WriteWholeFile(path, text, why);
      }
      if (write(reports, &failures, sizeof failures) != sizeof failures) return;
      for (;;) pause();
    };
  };
  testing_support::ForkedWriter first(saver(texts[0]));
  testing_support::ForkedWriter second(saver(texts[1]));
  int failures[2] = {-1, -1};
  ASSERT_TRUE(first.Read(&failures[0], sizeof(int)));
  ASSERT_TRUE(second.Read(&failures[1], sizeof(int)));
  EXPECT_EQ(failures[0], 0);
  EXPECT_EQ(failures[1], 0);
  std::ifstream in(path, std::ios::binary);
  const std::string saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(saved == texts[0] || saved == texts[1]) << saved.size() << " bytes";
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename(), "GameData.dat") << "no temporary file is left";
}

TEST(WholeFileTest, AFileThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  testing_support::TempDir dir;
  std::string why;
  EXPECT_FALSE(WriteWholeFile(dir.file("no/such/folder/GameData.dat"), "text", why));
  EXPECT_FALSE(why.empty());
  std::filesystem::create_directories(dir.file("GameData.dat/inside"));  // a folder in the way
  why.clear();
  EXPECT_FALSE(WriteWholeFile(dir.file("GameData.dat"), "text", why));
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("GameData.dat/inside")));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1) << "no temporary file is left";
}

}  // namespace
