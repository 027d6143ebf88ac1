// Files from outside: only regular files within their kind's cap are read, whatever lies at the
// path, and no reader waits on a pipe or reads a device without end.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <engine/ContentReader.h>
#include <engine/OutsideFile.h>
#include <engine/platform/ScriptedInputSource.h>
#include <engine/render/Texture.h>

#include "support/WorldFixture.h"

namespace engine_tests {
namespace {

using engine::OutsideFile;

class OutsideFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir_.file("plain.json")) << "{}";
    ASSERT_EQ(::mkfifo(dir_.file("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir_.file("folder"));
    std::filesystem::create_symlink("/dev/zero", dir_.file("zero"));
    // A file of a few bytes on disk that says it is larger than any cap.
    std::ofstream(dir_.file("sparse"));
    std::filesystem::resize_file(dir_.file("sparse"), OutsideFile::Cap(OutsideFile::Kind::Script) + 1);
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir_.file("socket");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(s);
  }

  testing_support::TempDir dir_;
};

// Every kind of thing at a path, and what the reader says of it.
const struct {
  const char* name;
  const char* problem;  // empty: read
} kAtThePath[] = {
    {"plain.json", ""},
    {"pipe", "is a named pipe, not a regular file"},
    {"folder", "is a folder, not a regular file"},
    {"zero", "is a device, not a regular file"},
    {"socket", "cannot be opened"},
    {"sparse", "holds 33554433 bytes; at most"},
    {"missing", "does not exist"},
};

TEST_F(OutsideFileTest, OnlyRegularFilesWithinTheirCapAreRead) {
  for (const auto& c : kAtThePath) {
    std::string text, problem;
    const bool read = OutsideFile::Read(dir_.file(c.name), OutsideFile::Kind::Script, text, problem);
    EXPECT_EQ(read, *c.problem == '\0') << c.name;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    if (read) {
      EXPECT_EQ(text, "{}");
    }
    EXPECT_EQ(OutsideFile(dir_.file(c.name), OutsideFile::Kind::Script).missing(), std::string(c.name) == "missing");
  }
}

TEST_F(OutsideFileTest, ACapHoldsForWhatIsReadNotForWhatTheFileClaims) {
  // /proc files report no size at all; this one holds more than the smallest cap.
  std::string text, problem;
  std::ofstream(dir_.file("big")) << std::string(OutsideFile::Cap(OutsideFile::Kind::SavedData) + 1, 'x');
  EXPECT_FALSE(OutsideFile::Read(dir_.file("big"), OutsideFile::Kind::SavedData, text, problem));
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(OutsideFile::Read("/proc/self/status", OutsideFile::Kind::SavedData, text, problem)) << problem;
  EXPECT_NE(text.find("Pid:"), std::string::npos);
}

TEST_F(OutsideFileTest, EveryReaderOfOutsideFilesRefusesWhatIsNoRegularFile) {
  for (const auto& c : kAtThePath) {
    if (*c.problem == '\0') continue;
    const std::string path = dir_.file(c.name);
    testing_support::LogCapture log;
    EXPECT_TRUE(engine::ContentReader::Open(path).failed()) << c.name;
    std::unique_ptr<engine::ScriptedInputSource> script;
    EXPECT_FALSE(engine::ScriptedInputSource::LoadFile(path, script)) << c.name;
    EXPECT_FALSE(engine::Texture::ReadFile(path)) << c.name;
    size_t said = 0;  // each reader names the file and why
    for (const std::string& line : log.lines())
      said += line.find(path) != std::string::npos && line.find(c.problem) != std::string::npos;
    EXPECT_EQ(said, 3u) << c.name;
  }
}

}  // namespace
}  // namespace engine_tests
