// The scenery grown around a level: the same seed grows the same world, and nothing of it
// stands where a train runs.
#include <engine/Application.h>
#include <engine/Object.h>
#include <engine/SceneFile.h>
#include <engine/render/MeshRenderer.h>
#include <engine/platform/ApplicationSetup.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <set>

#include "level/world/HeadlightBeam.h"
#include "level/world/LevelBuilder.h"
#include "level/world/NightSky.h"
#include "level/world/SceneryBuilder.h"
#include "level/world/SceneryStreamer.h"
#include "level/world/ThemeScenery.h"
#include "support/WorldFixture.h"
#include "track/TrackLayout.h"
#include "track/TrackPath.h"
#include "train/TrainMovementScript.h"
#include "track/TrackPlacement.h"
#include "track/TrainStaticCamera.h"
#include "track/TriggerPropertiesForTrain.h"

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

// How near `p` comes to any of the level's lines, across the ground.
float FromTheLine(const TrackLayout& layout, const Vector3& p) {
  float nearest = 1e9f;
  for (const TrackLayout::Route& r : layout.routes)
    for (const Vector3& q : r.path->Sample(0.0, r.path->length(), 2.0))
      nearest = std::min(nearest, std::hypot(p.x - q.x, p.z - q.z));
  return nearest;
}

TEST_F(SceneryTest, EachThemeHasItsLandmarkOnClearLandAheadOfTheStart) {
  const auto level = LevelDescription::Find(13);
  ASSERT_TRUE(level);
  const std::map<std::string, std::string> landmarks = {{"desert", "RockArch"},     {"snow", "Chapel"},
                                                        {"nightVillage", "Windmill"}, {"city", "TvTower"},
                                                        {"dayVillage", "WaterTower"}};
  for (const auto& [style, name] : landmarks) {
    SCOPED_TRACE(style);
    const SceneryBuilder::Made made = Dress(*level, style, 3);
    ASSERT_NE(made.root, nullptr);
    EXPECT_EQ(made.landmark, name);
    const engine::Transform* marker = made.root->transform().Find(name);
    ASSERT_NE(marker, nullptr);
    EXPECT_GT(FromTheLine(*track_, marker->position()), 30.0f);
    // In view soon: within a kilometre of the start.
    const Vector3 start = track_->WorldPosition("main", level->start);
    EXPECT_LT(glm::distance(marker->position(), start), 1300.0f);
  }
}

TEST_F(SceneryTest, StationsComeInThreeDesigns) {
  const auto level = LevelDescription::Find(48);
  ASSERT_TRUE(level);
  ASSERT_GE(level->stops(), 3);
  const SceneryBuilder::Made made = Dress(*level, "city", 4);
  ASSERT_EQ(made.stationDesigns.size(), level->stations.size());
  const std::set<int> designs(made.stationDesigns.begin(), made.stationDesigns.end());
  EXPECT_EQ(designs, (std::set<int>{0, 1, 2}));
  // Neighbouring stations never look alike.
  for (size_t i = 1; i < made.stationDesigns.size(); ++i) EXPECT_NE(made.stationDesigns[i], made.stationDesigns[i - 1]);
}

TEST_F(SceneryTest, TheCitysStreetsHaveCarsDrivingAndPeopleOnThePavements) {
  const auto level = LevelDescription::Find(21);
  ASSERT_TRUE(level);
  const SceneryBuilder::Made made = Dress(*level, "city", 4);
  ASSERT_NE(made.root, nullptr);
  made.streamer->BuildAll();
  std::vector<Object*> cars, people;
  for (const auto& obj : world().objects()) {
    if (obj->name().rfind("StreetCar", 0) == 0) cars.push_back(obj.get());
    if (obj->name().rfind("Pedestrian", 0) == 0) people.push_back(obj.get());
  }
  ASSERT_GT(cars.size(), 4u);
  ASSERT_GT(people.size(), 4u);
  std::vector<Vector3> before;
  for (Object* o : cars) {
    EXPECT_GT(FromTheLine(*track_, o->transform().position()), 20.0f) << o->name();
    before.push_back(o->transform().position());
  }
  for (Object* o : people) EXPECT_GT(FromTheLine(*track_, o->transform().position()), 20.0f) << o->name();
  Frames(60);
  for (size_t i = 0; i < cars.size(); ++i)
    EXPECT_GT(glm::distance(cars[i]->transform().position(), before[i]), 3.0f) << cars[i]->name() << " stands still";
  // Only the city has them.
  const SceneryBuilder::Made village = Dress(*level, "dayVillage", 4);
  village.streamer->BuildAll();
  EXPECT_EQ(village.root->transform().Find("StreetCar1"), nullptr);
}

TEST_F(SceneryTest, TheNightHasStarsRoundTheCameraAndTheHeadlampABeam) {
  const auto level = LevelDescription::Find(22);
  ASSERT_TRUE(level);
  const SceneryBuilder::Made made = Dress(*level, "nightVillage", 4);
  ASSERT_NE(made.root, nullptr);
  Object& eye = Object::Create("Eye");
  eye.AddComponent<engine::Camera>();
  eye.transform().setPosition({40.0f, 12.0f, -30.0f});
  Object* sky = Object::Find("NightSky");
  ASSERT_NE(sky, nullptr);
  ASSERT_NE(sky->GetComponent<NightSky>(), nullptr);
  // The beam waits for a train with a headlamp, then shows while its lights are on.
  Object& train = Object::Create("Train");
  auto& drive = train.AddComponent<TrainMovementScript>();
  Object& lamp = Object::Create("HeadLamp", &train.transform());
  auto& light = lamp.AddComponent<engine::Light>();
  light.type = engine::Light::Type::Spot;
  drive._TrainLights.emplace_back(&light);
  Frames(2);
  EXPECT_EQ(sky->transform().position(), eye.transform().position());
  const engine::Transform* dome = sky->transform().Find("Stars");
  ASSERT_NE(dome, nullptr);
  const auto* stars = dome->gameObject().GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(stars && stars->mesh);
  EXPECT_GT(stars->mesh->positions.size(), static_cast<size_t>(NightSky::kStars) * 8);
  const auto* beam = made.root->GetComponent<HeadlightBeam>();
  ASSERT_NE(beam, nullptr);
  ASSERT_NE(beam->beam(), nullptr);
  EXPECT_TRUE(beam->beam()->transform().IsChildOf(lamp.transform()));
  EXPECT_FALSE(beam->beam()->activeSelf());  // the train starts with its lights off
  drive.SetLights(true);
  Frames(1);
  EXPECT_TRUE(beam->beam()->activeSelf());
  // By day there is neither.
  const SceneryBuilder::Made day = Dress(*level, "dayVillage", 4);
  EXPECT_EQ(day.root->GetComponent<HeadlightBeam>(), nullptr);
  EXPECT_EQ(day.root->transform().Find("NightSky"), nullptr);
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

// The scenery's faces near a place, in world space, for casting rays at.
class Faces {
 public:
  Faces(const Object& scenery, const Vector3& near, float reach) {
    for (const engine::MeshRenderer* r : scenery.GetComponentsInChildren<engine::MeshRenderer>(true)) {
      const engine::Mesh& mesh = *r->mesh;
      const engine::Matrix4 m = r->transform().localToWorldMatrix();
      for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::array<Vector3, 3> t;
        for (int k = 0; k < 3; ++k) t[k] = Vector3(m * engine::Vector4(mesh.positions[mesh.indices[i + k]], 1.0f));
        if (std::hypot(t[0].x - near.x, t[0].z - near.z) < reach) faces_.push_back(t);
      }
    }
  }
  // Distance along the ray to the nearest face it meets (either side), or a huge value.
  float Cast(const Vector3& from, const Vector3& direction) const {
    float best = 1e9f;
    for (const auto& t : faces_) {
      const Vector3 e1 = t[1] - t[0], e2 = t[2] - t[0], p = glm::cross(direction, e2);
      const float det = glm::dot(e1, p);
      if (std::fabs(det) < 1e-9f) continue;
      const Vector3 s = from - t[0];
      const float u = glm::dot(s, p) / det;
      const Vector3 q = glm::cross(s, e1);
      const float v = glm::dot(direction, q) / det, d = glm::dot(e2, q) / det;
      if (u >= 0.0f && v >= 0.0f && u + v <= 1.0f && d > 0.0f) best = std::min(best, d);
    }
    return best;
  }

 private:
  std::vector<std::array<Vector3, 3>> faces_;
};

// Every tunnel: a hill over the whole bore, its portals closed above the opening, and the camera
// sent to the cab while the engine is inside.
TEST_F(SceneryTest, EveryTunnelRunsUnderAHillWithClosedPortalsAndTheCabView) {
  const auto level = LevelDescription::Find(9);
  ASSERT_TRUE(level);
  ASSERT_TRUE(engine::SceneFile::Load(std::string(RAILRUN_CONTENT_DIR) + "/scenes/SnowTheme_Oil.json"));
  const ThemeScenery* theme = Object::FindObjectOfType<ThemeScenery>();
  ASSERT_NE(theme, nullptr);
  const SceneryBuilder::Made made = Dress(*level, *theme);
  made.streamer->BuildAll();
  ASSERT_GT(made.tunnels, 0) << "the level's snow has tunnels";
  for (int i = 1; i <= made.tunnels; ++i) {
    const Object* entry = Object::Find("TunnelCameraEntry" + std::to_string(i));
    const Object* exit = Object::Find("TunnelCameraExit" + std::to_string(i));
    ASSERT_TRUE(entry && exit) << i;
    EXPECT_EQ(entry->GetComponent<TriggerPropertiesForTrain>()->mTriggerState, eTRIGGER_STATE::StaticCameraEntry);
    EXPECT_EQ(entry->GetComponent<TriggerPropertiesForTrain>()->cammode, e_CAMERA_MODE::DriverView);
    EXPECT_NE(entry->GetComponent<TrainStaticCamera>(), nullptr);
    EXPECT_EQ(exit->GetComponent<TriggerPropertiesForTrain>()->mTriggerState, eTRIGGER_STATE::StaticCameraExit);
    const auto* placed = entry->GetComponent<TrackPlacement>();
    const TrackPath& path = *track_->FindRoute(placed->route)->path;
    // The bore runs from 15 m past the entry volume to 30 m short of the exit volume.
    const double from = placed->distance + 15.0 - 2.0, to = exit->GetComponent<TrackPlacement>()->distance - 30.0 + 2.0;
    const engine::Matrix4 world = track_->transform().localToWorldMatrix();
    const auto at = [&](double s) { return Vector3(world * engine::Vector4(path.PositionAt(s), 1.0f)); };
    const Faces faces(*made.root, at((from + to) * 0.5), static_cast<float>(to - from) * 0.5f + 40.0f);
    for (double s = from + 5.0; s < to - 5.0; s += 10.0) {
      const Vector3 rail = at(s);
      const float down = faces.Cast(rail + Vector3(0, 80.0f, 0), Vector3(0, -1, 0));
      EXPECT_LT(80.0f - down, 40.0f) << "tunnel " << i << " at " << s;
      EXPECT_GT(80.0f - down, 9.0f) << "no hill over tunnel " << i << " at " << s;
    }
    // Looking along the line at each portal from outside, above the opening: stone, no sky.
    for (const double mouth : {from + 2.0, to - 2.0}) {
      const Vector3 rail = at(mouth);
      const Vector3 inward = glm::normalize(at(mouth == from + 2.0 ? mouth + 1.0 : mouth - 1.0) - rail);
      for (float up : {7.5f, 9.0f})
        EXPECT_LT(faces.Cast(rail - inward * 6.0f + Vector3(0, up, 0), inward), 8.0f)
            << "sky over the portal of tunnel " << i << " at " << mouth << ", " << up << " m up";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, SceneryClearance,
                         ::testing::Values(Dressed{50, "DesertTheme_Oil"}, Dressed{49, "SnowTheme_Oil"},
                                           Dressed{47, "GreenIland_theme"}, Dressed{48, "City theme"},
                                           Dressed{46, "Daytheme"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace levels_testing
