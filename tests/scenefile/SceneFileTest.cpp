#include <gtest/gtest.h>

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/SceneFile.h>

#include "support/WorldFixture.h"

namespace {

struct Waypoint {
  engine::Vector3 at{0.0f};
  engine::Ref<engine::Transform> marker;
  ENGINE_RECORD(at, marker)
};

enum class Mode { Off = 0, On = 1, Blink = 2 };

class SceneFileProbe : public engine::Component {
  ENGINE_COMPONENT(SceneFileProbe)
 public:
  int count = 0;
  float speed = 1.0f;
  bool flag = false;
  std::string label;
  Mode mode = Mode::Off;
  engine::Color tint{1, 1, 1, 1};
  engine::Ref<engine::Object> target;
  engine::Ref<SceneFileProbe> peer;
  std::vector<int> numbers;
  std::vector<Waypoint> path;
  ENGINE_REFLECT(count, speed, flag, label, mode, tint, target, peer, numbers, path)
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
};
ENGINE_REGISTER_COMPONENT(SceneFileProbe);

class SceneFileTest : public testing_support::WorldTest {};

TEST_F(SceneFileTest, BuildsObjectsWithFieldsReferencesAndRecords) {
  const char* doc = R"({"objects": [
    {"name": "Root", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"type": "SceneFileProbe", "fields": {
        "count": 7, "speed": 2.5, "flag": true, "label": "hi", "mode": 2, "tint": [1, 0, 0, 0.5],
        "target": "Root/Child", "peer": "Other", "numbers": [4, 5, 6],
        "path": [{"at": [1, 0, 0], "marker": "Root/Child"}, {"at": [2, 0, 0]}]}}],
     "children": [{"name": "Child", "active": false}]},
    {"name": "Other", "components": [{"type": "SceneFileProbe", "enabled": false}]}
  ]})";
  ASSERT_TRUE(engine::SceneFile::LoadFromString(doc, "test"));
  engine::Object* root = engine::Object::Find("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->layer(), 8);
  EXPECT_NEAR(root->transform().position().z, 3.0f, 1e-5f);
  EXPECT_NEAR(root->transform().eulerAngles().y, 90.0f, 1e-3f);
  auto* probe = root->GetComponent<SceneFileProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->count, 7);
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->label, "hi");
  EXPECT_EQ(probe->mode, Mode::Blink);
  EXPECT_FLOAT_EQ(probe->tint.a, 0.5f);
  EXPECT_EQ(probe->numbers, (std::vector<int>{4, 5, 6}));
  ASSERT_TRUE(probe->target);
  EXPECT_EQ(probe->target->name(), "Child");
  EXPECT_FALSE(probe->target->activeSelf());
  ASSERT_TRUE(probe->peer);
  EXPECT_FALSE(probe->peer->enabled());
  ASSERT_EQ(probe->path.size(), 2u);
  EXPECT_FLOAT_EQ(probe->path[1].at.x, 2.0f);
  EXPECT_EQ(probe->path[0].marker.get(), &probe->target->transform());
  EXPECT_FALSE(probe->path[1].marker);
  // Woken once, after every reference was in place.
  EXPECT_EQ(probe->awakeCount, 1);
}

TEST_F(SceneFileTest, ReportsProblemsAndKeepsGoing) {
  testing_support::LogCapture log;
  const char* doc = R"({"objects": [
    {"name": "A", "position": [1, 2],
     "components": [{"type": "NoSuchComponent"},
                    {"type": "SceneFileProbe", "fields": {"count": "seven", "target": "Missing", "numbers": 3}}]}
  ]})";
  ASSERT_TRUE(engine::SceneFile::LoadFromString(doc, "bad.json"));
  engine::Object* a = engine::Object::Find("A");
  ASSERT_NE(a, nullptr);
  auto* probe = a->GetComponent<SceneFileProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->count, 0);
  EXPECT_FALSE(probe->target);
  EXPECT_TRUE(probe->numbers.empty());
  EXPECT_TRUE(log.Contains("unknown component type 'NoSuchComponent'"));
  EXPECT_TRUE(log.Contains("'count' has a value of the wrong type"));
  EXPECT_TRUE(log.Contains("no object at 'Missing'"));
  EXPECT_TRUE(log.Contains("'position' must be three numbers"));
}

TEST_F(SceneFileTest, RejectsDocumentsItCannotRead) {
  testing_support::LogCapture log;
  EXPECT_FALSE(engine::SceneFile::LoadFromString("{not json", "broken.json"));
  EXPECT_FALSE(engine::SceneFile::LoadFromString(R"({"things": []})", "empty.json"));
  EXPECT_FALSE(engine::SceneFile::Load("/nonexistent/scene.json"));
  EXPECT_TRUE(log.Contains("broken.json: not a valid scene document"));
  EXPECT_EQ(world().objects().size(), 0u);
}

}  // namespace
