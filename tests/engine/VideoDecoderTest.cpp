// The video decoder on the sample video the build draws (3 s of 160x96 at 12 frames a second,
// red, green and blue seconds), and on files it must refuse.
#include <engine/render/Texture.h>
#include <engine/video/VideoDecoder.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/WorldFixture.h"

namespace {

struct Colour {
  int r, g, b;
};

// Pixels are four bytes each, row after row: (2, 2) in a 160 wide image starts at byte (2 * 160 +
// 2) * 4 = 1288. Nothing is checked against the buffer's size, so the caller must do that first.
Colour At(const engine::Texture& t, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * t.width + x) * 4;
  return {t.pixels[i], t.pixels[i + 1], t.pixels[i + 2]};
}

// A tolerance of 12 still tells the three backgrounds apart, as each pair differs by 90 or more in
// two channels or by 160 in red and blue.
void ExpectNear(Colour got, Colour want, const char* when) {
  EXPECT_NEAR(got.r, want.r, 12) << when;
  EXPECT_NEAR(got.g, want.g, 12) << when;
  EXPECT_NEAR(got.b, want.b, 12) << when;
}

TEST(VideoDecoderTest, TheSampleReportsItsHeaderAndShowsEachSecondsColourInALoop) {
  engine::VideoDecoder video;
  ASSERT_TRUE(video.Open(RAILRUN_SAMPLE_VIDEO)) << video.problem();
  EXPECT_EQ(video.width(), 160);
  EXPECT_EQ(video.height(), 96);
  EXPECT_DOUBLE_EQ(video.frameRate(), 12.0);
  EXPECT_NEAR(video.duration(), 3.0, 0.1);

  engine::Texture texture;
  const struct {
    double seconds;
    // 3.2 s lies past the end of the 3 s video and wraps to 0.2 s, so red is expected again.
    Colour background;
  } shown[] = {{0.0, {200, 40, 40}}, {1.5, {40, 160, 60}}, {2.9, {40, 70, 200}}, {3.2, {200, 40, 40}}};
  uint64_t version = texture.version;
  for (const auto& step : shown) {
    ASSERT_TRUE(video.Show(step.seconds, texture)) << video.problem();
    // An assertion, because At reads the buffer without a bounds check.
    ASSERT_EQ(texture.pixels.size(), 160u * 96u * 4u);
    EXPECT_GT(texture.version, version) << step.seconds << " s: a new frame is uploaded";
    version = texture.version;
    const std::string when = std::to_string(step.seconds) + " s";
    // The top quarter is background only; the square crosses below it.
    ExpectNear(At(texture, 2, 2), step.background, when.c_str());
    EXPECT_EQ(texture.pixels[3], 255) << "opaque";
  }
}

TEST(VideoDecoderTest, EveryFrameIsDecodedOnceWhenPlayedThrough) {
  engine::VideoDecoder video;
  ASSERT_TRUE(video.Open(RAILRUN_SAMPLE_VIDEO)) << video.problem();
  engine::Texture texture;
  uint64_t frames = 0;
  for (int i = 0; i < 36; ++i) {
    const uint64_t before = texture.version;
    ASSERT_TRUE(video.Show(i / 12.0, texture)) << video.problem();
    // The version rises by one for each decoded frame, so its growth counts them. The last time
    // asked for is 35 / 12, about 2.92 s, still before the loop starts over.
    frames += texture.version - before;
  }
  EXPECT_EQ(frames, 36u);
}

TEST(VideoDecoderTest, RefusesWhatIsNoVideoOrOverItsLimits) {
  testing_support::TempDir dir;
  const std::string garbage = (dir.path() / "garbage.mp4").string();
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // Open reads it.
  std::ofstream(garbage) << "<html>Not Found</html>";
  const std::string folder = (dir.path() / "folder.mp4").string();
  std::filesystem::create_directory(folder);
  const struct {
    std::string path;
    // Largest width, height and length in seconds. The sample breaks one at a time: 160 pixels
    // against 120, then 3 s against 2.
    engine::VideoDecoder::Limits limits;
    const char* said;
  } refused[] = {
      {garbage, {}, "is no video"},
      {folder, {}, "not a regular file"},
      {(dir.path() / "missing.mp4").string(), {}, "does not exist"},
      {RAILRUN_SAMPLE_VIDEO, {120, 1080, 120.0}, "at most 120x1080"},
      {RAILRUN_SAMPLE_VIDEO, {1920, 1080, 2.0}, "at most 2.000000 s"},
  };
  for (const auto& file : refused) {
    engine::VideoDecoder video;
    EXPECT_FALSE(video.Open(file.path, file.limits)) << file.path;
    EXPECT_NE(video.problem().find(file.said), std::string::npos) << video.problem();
    engine::Texture texture;
    // After a refused Open, Show must fail too and leave the texture empty.
    EXPECT_FALSE(video.Show(0.0, texture)) << "nothing to show";
    EXPECT_TRUE(texture.pixels.empty());
  }
}

}  // namespace
