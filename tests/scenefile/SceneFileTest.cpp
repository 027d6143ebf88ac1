/*
 * Loads scene documents from JSON text and checks either the objects they build or the messages
 * that refuse them. Two registered components supply the fields: their reflection lists tie
 * document keys to members, and registration lets a document name them as types. A successful load
 * is inspected through Object::Find and the probe's members. A refused one is judged by the
 * captured log, so the capture has to exist before the load, and mostly also by the world holding
 * no new objects.
 */
#include <gtest/gtest.h>

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/SceneFile.h>

#include "support/WorldFixture.h"

namespace {

// A record nested in a list field. Keys may be left out: a path entry without "marker" loads and
// leaves the reference empty.
struct Waypoint {
  engine::Vector3 at{0.0f};
  engine::Ref<engine::Transform> marker;
  ENGINE_RECORD(("at", at), ("marker", marker))
};

// Documents store the number, not the name (2 loads as Blink), so renumbering would change what
// saved scenes mean.
enum class Mode { Off = 0, On = 1, Blink = 2 };

// Carries one member for each kind of value these tests load: numbers, text, an enum, a colour,
// references to an object and to a component, and lists of plain values and of records.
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
  // The order here shows in the error messages: bad values are reported as count, speed, numbers,
  // path, although the faulty document writes numbers before speed. Reordering the list means
  // reordering the expected log.
  ENGINE_REFLECT(("count", count), ("speed", speed), ("flag", flag), ("label", label), ("mode", mode), ("tint", tint),
                 ("target", target), ("peer", peer), ("numbers", numbers), ("path", path))
  int awakeCount = 0;
  // The counter is left out of the reflection list, so a document cannot set it and it reflects
  // real calls alone.
  void Awake() override { ++awakeCount; }
};
ENGINE_REGISTER_COMPONENT(SceneFileProbe);

// A member renamed in code ("count" once, "laps" now) keeps the name content files know it by.
class RenamedProbe : public engine::Component {
  ENGINE_COMPONENT(RenamedProbe)
 public:
  int laps = 0;
  // The quoted text is the key documents use; the identifier beside it can change freely as long
  // as the text stays.
  ENGINE_REFLECT(("count", laps))
};
ENGINE_REGISTER_COMPONENT(RenamedProbe);

class SceneFileTest : public testing_support::WorldTest {};

TEST_F(SceneFileTest, ARenamedMemberStillReadsTheKeyOfItsSavedName) {
  ASSERT_TRUE(engine::SceneFile::LoadFromString(
      R"({"objects": [{"name": "R", "components": [{"type": "RenamedProbe", "fields": {"count": 3}}]}]})", "old.json"));
  EXPECT_EQ(engine::Object::Find("R")->GetComponent<RenamedProbe>()->laps, 3);
  testing_support::LogCapture log;
  // The C++ name is no alias for the saved one: "laps" is an unknown key, and that is enough to
  // refuse the document.
  EXPECT_FALSE(engine::SceneFile::LoadFromString(
      R"({"objects": [{"name": "S", "components": [{"type": "RenamedProbe", "fields": {"laps": 3}}]}]})", "new.json"));
  EXPECT_TRUE(log.Contains("new.json: /objects/0/components/0/fields: unknown key \"laps\""));
}

TEST_F(SceneFileTest, BuildsObjectsWithFieldsReferencesAndRecords) {
  // "peer" names Other, which appears after Root in the document, so references can be resolved
  // only once the objects they point at exist.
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
  // The target is inactive and the peer's component is disabled, yet both references must resolve.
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

// Every mistake of a document is reported with its place, and nothing of it is made.
TEST_F(SceneFileTest, ADocumentWithMistakesIsRefusedWhole) {
  // Gives the load a parent, so anything built before the refusal would be left behind as its
  // child.
  engine::Object& holder = engine::Object::Create("Holder");
  testing_support::LogCapture log;
  const char* doc = R"({"objects": [
    {"name": "A", "position": [1, 2], "colour": "red",
     "components": [{"type": "NoSuchComponent"},
                    {"type": "SceneFileProbe", "fields": {"count": "seven", "cuont": 1, "target": "Missing",
                     "numbers": 3, "speed": 1e300, "path": [{"at": [1, 0, 0], "marker": "A", "mark": 2}]}}],
     "children": [{"name": "B", "components": [{"type": "SceneFileProbe", "enabled": "yes",
                                                "fields": {"peer": "A/C"}}]},
                  {"name": "C"}]}
  ]})";
  EXPECT_FALSE(engine::SceneFile::LoadFromString(doc, "bad.json", &holder.transform()));
  // Messages come in stages, not in document order: first the structure of the whole tree, down to
  // B's "enabled", then field values and unknown field keys, then references. References come
  // last, so "Missing" is reported after "cuont". The eleven messages before the last line give
  // the count in "refused (11 errors)". The 1e300 is a valid double but far above the largest
  // float, about 3.4e38.
  const std::vector<std::string> expected = {
      "bad.json: /objects/0: unknown key \"colour\"",
      "bad.json: /objects/0/position: expected a list of 3 numbers",
      "bad.json: /objects/0/components/0/type: unknown component type \"NoSuchComponent\"",
      "bad.json: /objects/0/children/0/components/0/enabled: expected true or false",
      "bad.json: /objects/0/components/1/fields/count: expected a whole number",
      "bad.json: /objects/0/components/1/fields/speed: expected a number that fits a float",
      "bad.json: /objects/0/components/1/fields/numbers: expected a list",
      "bad.json: /objects/0/components/1/fields/path/0: unknown key \"mark\"",
      "bad.json: /objects/0/components/1/fields: unknown key \"cuont\"",
      "bad.json: /objects/0/components/1/fields/target: no object at \"Missing\"",
      "bad.json: /objects/0/children/0/components/0/fields/peer: the object at \"A/C\" has no component of the field's "
      "type",
      "bad.json: refused (11 errors)"};
  // Compares the full log, so an additional, missing or reordered message fails the test.
  EXPECT_EQ(log.lines(), expected);
  EXPECT_EQ(engine::Object::Find("A"), nullptr);
  EXPECT_EQ(holder.transform().childCount(), 0);
  EXPECT_EQ(world().objects().size(), 1u) << "only the holder";
  // A frame is run so that anything whose creation had been put off would appear before the last
  // check.
  Frames(1);
  EXPECT_EQ(holder.GetComponentsInChildren<SceneFileProbe>(true).size(), 0u);
}

TEST_F(SceneFileTest, RejectsDocumentsItCannotRead) {
  testing_support::LogCapture log;
  // The one JSON literal beginning with n is null, so the "o" in column 3 is the first character
  // that cannot fit.
  EXPECT_FALSE(engine::SceneFile::LoadFromString("{not json", "broken.json"));
  // One document, two complaints: the key it has is unknown and the key it needs is absent.
  EXPECT_FALSE(engine::SceneFile::LoadFromString(R"({"things": []})", "empty.json"));
  EXPECT_FALSE(engine::SceneFile::Load("/nonexistent/scene.json"));
  EXPECT_TRUE(log.Contains("broken.json: not valid JSON (line 1, column 3)"));
  EXPECT_TRUE(log.Contains("empty.json: unknown key \"things\""));
  EXPECT_TRUE(log.Contains("empty.json: /objects: missing"));
  EXPECT_TRUE(log.Contains("/nonexistent/scene.json: cannot be read"));
  EXPECT_EQ(world().objects().size(), 0u);
}

// Children within children a hundred thousand deep: refused before any object is made.
TEST_F(SceneFileTest, AHostileDeepDocumentIsRefused) {
  // The second loop closes exactly what the first opened, so the text is well-formed JSON and its
  // depth is the sole ground for refusal.
  std::string doc = R"({"objects": [)";
  for (int i = 0; i < 100000; ++i) doc += R"({"name": "N", "children": [)";
  for (int i = 0; i < 100000; ++i) doc += "]}";
  doc += "]}";
  testing_support::LogCapture log;
  EXPECT_FALSE(engine::SceneFile::LoadFromString(doc, "deep.json"));
  EXPECT_TRUE(log.Contains("deep.json: nested deeper than 200 levels"));
  EXPECT_EQ(world().objects().size(), 0u);
}

}  // namespace
