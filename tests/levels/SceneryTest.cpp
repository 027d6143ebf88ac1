// The scenery grown around a level: the same seed grows the same world, and nothing of it
// stands where a train runs.
#include <engine/Application.h>
#include <engine/Object.h>
#include <engine/SceneFile.h>
#include <engine/render/MeshRenderer.h>
#include <engine/platform/ApplicationSetup.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "level/world/LevelBuilder.h"
#include "level/world/SceneryBuilder.h"
#include "level/world/SceneryStreamer.h"
#include "level/world/ThemeScenery.h"
#include "support/WorldFixture.h"
#include "track/TrackLayout.h"
#include "track/TrackPath.h"

namespace levels_testing {
namespace {

using engine::Object;
using engine::Vector3;

// Half the width and the height above the rails' tops of the room that every train needs,
// with its overhang on curves: no scenery may reach into it.
constexpr float kGaugeHalfWidth = 2.2f, kGaugeHeight = 5.5f;

class SceneryTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    engine::ApplicationSetup::setHeadless(false);
  }
  // The level built, and its scenery grown in the given style and seed.
  SceneryBuilder::Made Dress(const LevelDescription& level, const std::string& style, int seed) {
    auto& theme = Object::Create("SceneryStyle").AddComponent<ThemeScenery>();
    theme.style = style;
    theme.seed = seed;
    return Dress(level, theme);
  }
  SceneryBuilder::Made Dress(const LevelDescription& level, const ThemeScenery& theme) {
    auto built = LevelBuilder::Build(level);
    EXPECT_TRUE(built);
    if (!built) return {};
    track_ = built->root->GetComponentInChildren<TrackLayout>();
    return SceneryBuilder::Build(level, track_->gameObject(), theme);
  }
  static std::vector<const engine::MeshRenderer*> Meshes(const Object& scenery) {
    std::vector<const engine::MeshRenderer*> out;
    for (auto* r : scenery.GetComponentsInChildren<engine::MeshRenderer>(true)) out.push_back(r);
    return out;
  }
  // Every vertex, name, layer and colour of the scenery, folded into one number that does not
  // depend on the order its meshes were made in.
  static uint64_t Fingerprint(const Object& scenery) {
    std::vector<uint64_t> meshes;
    for (const engine::MeshRenderer* r : Meshes(scenery)) {
      uint64_t h = 1469598103934665603ull;
      const auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
      for (char c : r->gameObject().name()) mix(static_cast<uint64_t>(c));
      mix(static_cast<uint64_t>(r->gameObject().layer()));
      for (const Vector3& p : r->mesh->positions)
        for (int i = 0; i < 3; ++i) mix(static_cast<uint64_t>(std::lround(p[i] * 100.0f)));
      for (const engine::Color& c : r->mesh->colors) mix(static_cast<uint64_t>(std::lround(c.r * 1000.0f)));
      for (uint32_t i : r->mesh->indices) mix(i);
      meshes.push_back(h);
    }
    std::sort(meshes.begin(), meshes.end());
    uint64_t all = meshes.size();
    for (uint64_t h : meshes) all = all * 31 + h;
    return all;
  }
  TrackLayout* track_ = nullptr;
};

// Points every metre along every route, filed by square, for finding what lies near the line.
class Lines {
 public:
  explicit Lines(const TrackLayout& layout) {
    for (const TrackLayout::Route& r : layout.routes)
      for (const Vector3& p : r.path->Sample(0.0, r.path->length(), 1.0)) cells_[Key(p.x, p.z)].push_back(p);
  }
  // A point of the line whose room holds `p`, if any.
  const Vector3* Holding(const Vector3& p) const {
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        const auto found = cells_.find(Key(p.x + static_cast<float>(dx) * kSide, p.z + static_cast<float>(dz) * kSide));
        if (found == cells_.end()) continue;
        for (const Vector3& q : found->second)
          if (std::hypot(p.x - q.x, p.z - q.z) < kGaugeHalfWidth && p.y > q.y + 0.15f && p.y < q.y + kGaugeHeight)
            return &q;
      }
    return nullptr;
  }

 private:
  static constexpr float kSide = 8.0f;
  static std::pair<int, int> Key(float x, float z) {
    return {static_cast<int>(std::floor(x / kSide)), static_cast<int>(std::floor(z / kSide))};
  }
  std::map<std::pair<int, int>, std::vector<Vector3>> cells_;
};

TEST_F(SceneryTest, TheSameSeedGrowsTheSameWorldAndAnotherSeedAnother) {
  const auto level = LevelDescription::Find(13);
  ASSERT_TRUE(level);
  const SceneryBuilder::Made first = Dress(*level, "dayVillage", 5);
  ASSERT_NE(first.root, nullptr);
  // At first only the land round the start; then all of it.
  const size_t atStart = first.streamer->builtCount();
  first.streamer->BuildAll();
  EXPECT_LT(atStart, first.streamer->builtCount());
  EXPECT_GT(atStart, 0u);
  // Grown from the far end first, the same world.
  const SceneryBuilder::Made again = Dress(*level, "dayVillage", 5);
  ASSERT_NE(again.root, nullptr);
  const TrackLayout::Route& main = track_->routes.front();
  again.streamer->BuildAround(main.path->PositionAt(main.path->length()));
  again.streamer->BuildAll();
  EXPECT_GT(Meshes(*first.root).size(), 20u);
  EXPECT_EQ(Fingerprint(*first.root), Fingerprint(*again.root));
  EXPECT_EQ(first.stationNames, again.stationNames);
  const SceneryBuilder::Made other = Dress(*level, "dayVillage", 6);
  ASSERT_NE(other.root, nullptr);
  other.streamer->BuildAll();
  EXPECT_NE(Fingerprint(*first.root), Fingerprint(*other.root));
  // Every station has its name, on its boards.
  EXPECT_EQ(first.stationNames.size(), level->stations.size());
  for (const std::string& name : first.stationNames) EXPECT_GE(name.size(), 4u);
}

TEST_F(SceneryTest, AnUnknownStyleIsLoggedAndLeavesTheLevelBare) {
  const auto level = LevelDescription::Parse(SmallLevel().dump(), "small.json");
  ASSERT_TRUE(level);
  testing_support::LogCapture log;
  const SceneryBuilder::Made made = Dress(*level, "moon", 5);
  EXPECT_EQ(made.root, nullptr);
  EXPECT_TRUE(log.Contains("Scenery: unknown style \"moon\"; level 7 is left bare"));
}

// The busiest level of each theme, dressed as its theme scene dresses it: every vertex of the
// scenery (and the middle of every face) stays out of the room of every route.
struct Dressed {
  int level;
  const char* theme;
};
void PrintTo(const Dressed& d, std::ostream* out) { *out << "level " << d.level << " in " << d.theme; }

class SceneryClearance : public SceneryTest, public ::testing::WithParamInterface<Dressed> {};

TEST_P(SceneryClearance, NothingStandsWhereATrainRuns) {
  const auto level = LevelDescription::Find(GetParam().level);
  ASSERT_TRUE(level);
  ASSERT_TRUE(engine::SceneFile::Load(std::string(RAILRUN_CONTENT_DIR) + "/scenes/" + GetParam().theme + ".json"));
  const ThemeScenery* theme = Object::FindObjectOfType<ThemeScenery>();
  ASSERT_NE(theme, nullptr);
  const SceneryBuilder::Made made = Dress(*level, *theme);
  ASSERT_NE(made.root, nullptr);
  made.streamer->BuildAll();
  EXPECT_GT(Meshes(*made.root).size(), 100u);
  const Lines lines(*track_);
  int faults = 0;
  for (const engine::MeshRenderer* r : Meshes(*made.root)) {
    const engine::Mesh& mesh = *r->mesh;
    const engine::Matrix4 m = r->transform().localToWorldMatrix();
    const auto check = [&](const Vector3& local) {
      const Vector3 p(m * engine::Vector4(local, 1.0f));
      if (const Vector3* q = lines.Holding(p); q && faults++ < 5)
        ADD_FAILURE() << r->gameObject().name() << " reaches into the line's room at (" << p.x << ", " << p.y << ", "
                      << p.z << "), by the line at (" << q->x << ", " << q->y << ", " << q->z << ")";
    };
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const Vector3& a = mesh.positions[mesh.indices[i]];
      const Vector3& b = mesh.positions[mesh.indices[i + 1]];
      const Vector3& c = mesh.positions[mesh.indices[i + 2]];
      for (const Vector3& p : {a, b, c, (a + b + c) / 3.0f}) check(p);
    }
  }
  EXPECT_EQ(faults, 0);
}

INSTANTIATE_TEST_SUITE_P(Themes, SceneryClearance,
                         ::testing::Values(Dressed{50, "DesertTheme_Oil"}, Dressed{49, "SnowTheme_Oil"},
                                           Dressed{47, "GreenIland_theme"}, Dressed{48, "City theme"},
                                           Dressed{46, "Daytheme"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace levels_testing
