// The game's first screen, run as the player runs it: the showcase draws a 3D view with its
// HUD, and --screenshot writes the last frame.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <engine/platform/Window.h>

#include "support/WorldFixture.h"

namespace {

class ShowcaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!engine::Window::Open({}, error)) GTEST_SKIP() << "no display to render into: " << error;
  }
  // Runs the game and returns its exit code.
  int Run(const std::string& arguments) {
    const std::string command = std::string(RAILRUN_BINARY) + " --data-dir " + dir_.path().string() + " " +
                                arguments + " > " + dir_.file("out.txt") + " 2>&1";
    return WEXITSTATUS(std::system(command.c_str()));
  }
  // The screenshot as RGBA rows from the top.
  SDL_Surface* Load(const std::string& path) {
    SDL_Surface* png = IMG_Load(path.c_str());
    if (!png) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    return rgba;
  }
  static SDL_Color At(SDL_Surface* s, int x, int yFromTop) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + yFromTop * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  testing_support::TempDir dir_;
};

TEST_F(ShowcaseTest, ScreenshotShowsTheSceneAndItsHud) {
  const std::string shot = dir_.file("shot.png");
  ASSERT_EQ(Run("--scene Showcase --frames 40 --screenshot " + shot), 0);
  SDL_Surface* s = Load(shot);
  ASSERT_NE(s, nullptr) << "no screenshot written";
  ASSERT_EQ(s->w, 1280);
  ASSERT_EQ(s->h, 720);
  // Not blank: a scene has many colours.
  std::set<uint32_t> colours;
  for (int y = 0; y < s->h; y += 7)
    for (int x = 0; x < s->w; x += 7) {
      const SDL_Color c = At(s, x, y);
      colours.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 200u);
  // The sky above the horizon is blue, the ground below it green.
  const SDL_Color sky = At(s, 640, 150), ground = At(s, 200, 600);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(ground.g, ground.b);
  // The title panel: dark, anchored 24 px from the top left, with its yellow title inside.
  const SDL_Color panel = At(s, 40, 100);
  EXPECT_LT(panel.r + panel.g + panel.b, 200);
  int yellow = 0;
  for (int y = 40; y < 80; ++y)
    for (int x = 110; x < 300; ++x) {
      const SDL_Color c = At(s, x, y);
      yellow += c.r > 200 && c.g > 140 && c.b < 120 ? 1 : 0;
    }
  EXPECT_GT(yellow, 300);
  SDL_FreeSurface(s);
}

TEST_F(ShowcaseTest, FrameLogHasALinePerWindowedFrame) {
  const std::string log = dir_.file("frames.txt");
  ASSERT_EQ(Run("--scene Showcase --frames 20 --frame-log " + log), 0);
  std::ifstream in(log);
  std::string header;
  std::getline(in, header);
  EXPECT_EQ(header, "frame\tstart_ms\tcpu_ms\tpresent_ms");
  long long frame = 0, expected = 1;
  double start = 0.0, cpu = 0.0, present = 0.0, lastStart = -1.0;
  while (in >> frame >> start >> cpu >> present) {
    EXPECT_EQ(frame, expected++);
    EXPECT_GT(start, lastStart);
    EXPECT_GE(cpu, 0.0);
    EXPECT_GT(present, 0.0);
    lastStart = start;
  }
  EXPECT_EQ(expected, 21) << "one line for each of the 20 frames";
}

TEST_F(ShowcaseTest, HeadlessRunsWriteNoScreenshotAndSaySo) {
  const std::string shot = dir_.file("headless.png");
  EXPECT_EQ(Run("--headless --frames 5 --screenshot " + shot), 0);
  EXPECT_FALSE(std::filesystem::exists(shot));
  std::ifstream out(dir_.file("out.txt"));
  const std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("No screenshot"), std::string::npos) << text;
}

}  // namespace
