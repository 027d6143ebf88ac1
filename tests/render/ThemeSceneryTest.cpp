// Each theme scene, mid-level, as the player sees it: not a flat plain with a track on it, but
// land, things beside the line and hills, all of which the view shows.
#include <engine/Application.h>
#include <engine/Object.h>
#include <engine/SceneManager.h>
#include <engine/input/InputSystem.h>
#include <engine/platform/RenderSystem.h>
#include <engine/platform/Runner.h>
#include <engine/platform/Window.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/WorldSetup.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GlobalVariables.h"
#include "level/input/Autopilot.h"
#include "level/world/ThemeScene.h"
#include "support/WorldFixture.h"

namespace {

struct ThemeLevel {
  const char* theme;
  int level;
};

void PrintTo(const ThemeLevel& t, std::ostream* out) { *out << t.theme << " level " << t.level; }

class ThemeSceneryTest : public testing_support::WorldTest, public ::testing::WithParamInterface<ThemeLevel> {
 protected:
  void SetUp() override {
    std::string error;
    engine::Window::Options options;
    options.vsync = false;
    window_ = engine::Window::Open(options, error);
    if (!window_) GTEST_SKIP() << "no display to render into: " << error;
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    ThemeScene::RegisterAll();
    // The systems of a run, but no renderer yet: the drive up to mid-level needs no drawing.
    engine::Runner::Options headless;
    headless.headless = true;
    runner_ = std::make_unique<engine::Runner>(headless);
    runner_->Start(world());
    engine::ApplicationSetup::setHeadless(false);  // the scenery is built for a window
  }

  // The pixels of the frame, RGBA rows from the bottom, after `seconds` of the autopilot's driving.
  std::vector<unsigned char> MidLevel(double seconds) {
    GlobalVariables::iCurrentLevel = GetParam().level;
    GlobalVariables::i_CurrentTrainSelected = 0;
    world().GetSystem<engine::InputSystem>()->AddSource(std::make_unique<Autopilot>());
    EXPECT_TRUE(engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf(GetParam().theme)));
    Frames(static_cast<int>(seconds * 60.0));
    renderer_ = &world().AddSystem(std::make_unique<engine::RenderSystem>(window_));
    Frames(1);
    return Pixels();
  }
  std::vector<unsigned char> Pixels() const {
    int w = 0, h = 0;
    auto pixels = renderer_->ReadPixels(w, h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    return pixels;
  }

  std::shared_ptr<engine::Window> window_;
  std::unique_ptr<engine::Runner> runner_;
  engine::RenderSystem* renderer_ = nullptr;
};

// The lower half of the view (below the horizon) beside the train and the track, but for the
// head-up display's controls: x from, x to, y from, y to, in pixels from the bottom left.
constexpr int kBeside[][4] = {{0, 500, 0, 360}, {840, 1100, 0, 360}};
constexpr int kControls[][4] = {{40, 245, 30, 236}, {250, 400, 30, 180}, {440, 840, 30, 170}, {995, 1100, 30, 260}};

// Distinct colours along each row of the clear parts, added up over the rows: the fog of a flat
// plain changes only from row to row, so each of its rows shows a colour or two.
size_t ColoursAlongRows(const std::vector<unsigned char>& pixels);

template <class Fn>
void ForEachClearPixel(Fn&& fn) {
  const auto inside = [](const int(&r)[4], int x, int y) { return x >= r[0] && x < r[1] && y >= r[2] && y < r[3]; };
  for (const auto& area : kBeside)
    for (int y = area[2]; y < area[3]; ++y)
      for (int x = area[0]; x < area[1]; ++x) {
        bool covered = false;
        for (const auto& c : kControls) covered = covered || inside(c, x, y);
        if (!covered) fn(static_cast<size_t>(y * 1280 + x) * 4);
      }
}

size_t ColoursAlongRows(const std::vector<unsigned char>& pixels) {
  std::vector<std::set<int>> rows(360);
  ForEachClearPixel([&](size_t i) { rows[i / 4 / 1280].insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]); });
  size_t total = 0;
  for (const auto& row : rows) total += row.size();
  return total;
}

TEST_P(ThemeSceneryTest, MidLevelTheViewShowsLandAndThingsBesideTheLine) {
  const std::vector<unsigned char> shot = MidLevel(40.0);
  ASSERT_FALSE(shot.empty());
  // Many colours along each row: the land's slopes and patches and what stands on it. A flat
  // plain shows about three a row (1080 in all).
  EXPECT_GT(ColoursAlongRows(shot), 2000u);

  // Without its scenery a good part of the same view is a different picture.
  engine::Object* scenery = engine::Object::Find("Scenery");
  ASSERT_NE(scenery, nullptr);
  scenery->SetActive(false);
  const std::vector<unsigned char> bare = Pixels();
  size_t changed = 0, all = 0;
  ForEachClearPixel([&](size_t i) {
    ++all;
    const int d =
        std::abs(shot[i] - bare[i]) + std::abs(shot[i + 1] - bare[i + 1]) + std::abs(shot[i + 2] - bare[i + 2]);
    changed += d > 24 ? 1 : 0;
  });
  EXPECT_GT(changed, all / 6) << changed << " of " << all << " pixels change with the scenery";
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeSceneryTest,
                         ::testing::Values(ThemeLevel{"DesertTheme_Oil", 15}, ThemeLevel{"SnowTheme_Oil", 11},
                                           ThemeLevel{"GreenIland_theme", 22}, ThemeLevel{"City theme", 21},
                                           ThemeLevel{"Daytheme", 23}),
                         [](const auto& info) {
                           std::string name;
                           for (const char* c = info.param.theme; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
