// Copies of components come from their reflected fields; content names may differ from C++ names.
#include <engine/ComponentRegistry.h>
#include <engine/Event.h>
#include <engine/Mesh.h>
#include <engine/Object.h>
#include <engine/platform/ComponentTesting.h>
#include <engine/SceneFile.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Probe.h"

namespace engine_tests {
namespace {

using engine::Object;
using engine::Ref;
using engine::Vector3;

enum class Gauge { Narrow = 0, Standard = 1, Broad = 2 };

// A record that Depot holds both by itself and in a list, so a clone has to carry a plain value
// and a reference at each of these depths.
struct Siding {
  int length = 0;
  Ref<engine::Transform> end;
  ENGINE_RECORD(("length", length), ("end", end))
};

// A field of every kind that can be reflected, beside runtime state that cannot be copied or
// must start afresh in a copy.
class Depot : public engine::Component {
  ENGINE_COMPONENT(Depot)
 public:
  bool open = false;
  int bays = 1;
  float rate = 0.5f;
  std::string title = "depot";
  engine::Vector2 size{1, 1};
  Vector3 offset{0, 0, 0};
  engine::Color tint{1, 1, 1, 1};
  engine::Quaternion facing = engine::math::Identity();
  Gauge gauge = Gauge::Standard;
  Ref<Object> yard;
  Ref<engine::Transform> gate;
  Ref<Probe> watcher;
  std::shared_ptr<engine::Mesh> shed;
  // The lists start with one element each, so leftovers show: after tracks is set to 4, 5, 6 a
  // copy that kept its default and appended would hold 9, 4, 5, 6.
  std::vector<int> tracks{9};
  std::vector<Siding> sidings{Siding{}};
  Siding mainLine;
  ENGINE_REFLECT(("open", open), ("bays", bays), ("rate", rate), ("title", title), ("size", size), ("offset", offset),
                 ("tint", tint), ("facing", facing), ("gauge", gauge), ("yard", yard), ("gate", gate),
                 ("watcher", watcher), ("shed", shed), ("tracks", tracks), ("sidings", sidings), ("mainLine", mainLine))

  // Not reflected: a copy starts with these as constructed.
  int wakes = 0;
  // A unique_ptr and a mutex cannot be copied, which deletes Depot's implicit copy constructor. A
  // clone therefore has to be a newly constructed Depot that is then given the reflected fields.
  std::unique_ptr<int> session;
  std::mutex lock;
  engine::Event<> arrivals;
  float unlisted = 0.0f;
  void Awake() override { ++wakes; }
};
ENGINE_REGISTER_COMPONENT(Depot);

// A class whose member reads cleanly while content keeps the saved spellings.
class CleanName : public engine::Component {
  ENGINE_COMPONENT_NAMED(CleanName, "Clean_Nmae")
 public:
  int coinsCollected = 0;
  // The string is the key looked up in content and the second name is the C++ member. Correcting
  // the spelling of the string would cut the field off from the documents that use it.
  ENGINE_REFLECT(("coinsColledted", coinsCollected))
};
ENGINE_REGISTER_COMPONENT(CleanName);

class CloneTest : public JournalTest {};

TEST_F(CloneTest, CopiesEveryReflectedFieldAndLeavesTheRestAsConstructed) {
  Object& site = Object::Create("Site");
  Object& yard = Object::Create("Yard");
  Probe& watcher = AddProbe(yard, "watcher");
  Depot& d = site.AddComponent<Depot>();
  // The reflected values set from here on differ from their defaults, so a field that the clone
  // skips fails its own check below.
  d.open = true;
  d.bays = 7;
  d.rate = 2.25f;
  d.title = "north";
  d.size = {3, 4};
  d.offset = {1, 2, 3};
  d.tint = {0.1f, 0.2f, 0.3f, 0.4f};
  d.facing = engine::math::Euler({0, 90, 0});
  d.gauge = Gauge::Broad;
  d.yard = yard;
  d.gate = yard.transform();
  d.watcher = watcher;
  d.shed = std::make_shared<engine::Mesh>();
  d.tracks = {4, 5, 6};
  // The second siding's reference is left empty on purpose: the copy must keep it empty, as well
  // as carry the first one's target.
  d.sidings = {Siding{120, Ref<engine::Transform>(yard.transform())}, Siding{80, {}}};
  d.mainLine = Siding{900, Ref<engine::Transform>(site.transform())};
  d.session = std::make_unique<int>(3);
  d.arrivals.Add([] {});
  d.unlisted = 9.0f;
  d.setEnabled(false);
  // Awake has run once by now on the original, which gives the later check for 0 wakes its
  // meaning: the count neither travels with the copy nor rises through cloning.
  ASSERT_EQ(d.wakes, 1);

  // The pointer returned owns the copy through its base class, so made has to outlive every use of
  // copy. The cast checks that the object built is a Depot and not a bare Component.
  const std::unique_ptr<engine::Component> made = d.Clone();
  auto* copy = dynamic_cast<Depot*>(made.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->typeName(), "Depot");
  EXPECT_FALSE(copy->enabled()) << "the enabled flag is copied";
  EXPECT_TRUE(copy->open);
  EXPECT_EQ(copy->bays, 7);
  EXPECT_FLOAT_EQ(copy->rate, 2.25f);
  EXPECT_EQ(copy->title, "north");
  EXPECT_EQ(copy->size, engine::Vector2(3, 4));
  EXPECT_EQ(copy->offset, Vector3(1, 2, 3));
  EXPECT_EQ(copy->tint, d.tint);
  EXPECT_EQ(copy->facing, d.facing);
  EXPECT_EQ(copy->gauge, Gauge::Broad);
  // References are compared by address: the copy points at the very same yard, gate and watcher,
  // and cloning makes no copies of what a component refers to.
  EXPECT_EQ(copy->yard.get(), &yard);
  EXPECT_EQ(copy->gate.get(), &yard.transform());
  EXPECT_EQ(copy->watcher.get(), &watcher);
  EXPECT_EQ(copy->shed, d.shed) << "resources are shared, not duplicated";
  EXPECT_EQ(copy->tracks, (std::vector<int>{4, 5, 6}));
  ASSERT_EQ(copy->sidings.size(), 2u);
  EXPECT_EQ(copy->sidings[0].length, 120);
  EXPECT_EQ(copy->sidings[0].end.get(), &yard.transform());
  EXPECT_EQ(copy->sidings[1].length, 80);
  EXPECT_FALSE(copy->sidings[1].end);
  EXPECT_EQ(copy->mainLine.length, 900);
  // This reference leads back to the original's own object. It still names that object in the copy
  // and is not redirected.
  EXPECT_EQ(copy->mainLine.end.get(), &site.transform());

  EXPECT_EQ(copy->wakes, 0) << "a copy has not woken";
  EXPECT_EQ(copy->session, nullptr);
  EXPECT_FLOAT_EQ(copy->unlisted, 0.0f) << "a field left out of the list is not copied";
  int heard = 0;
  copy->arrivals.Add([&] { ++heard; });
  copy->arrivals.Invoke();
  EXPECT_EQ(heard, 1) << "the copy has none of the original's subscribers";
  EXPECT_EQ(d.bays, 7);
  EXPECT_EQ(d.tracks.size(), 3u) << "the original keeps its values";
}

TEST_F(CloneTest, ListsInTheCopyTakeTheOriginalsLength) {
  // This Depot belongs to no object, so Clone is shown to work on a detached component too. A
  // fresh Depot has one track and one siding; a copy that merely wrote over existing elements
  // would leave both in place.
  Depot emptied;
  emptied.tracks.clear();
  emptied.sidings.clear();
  const auto copy = emptied.Clone();
  EXPECT_TRUE(static_cast<Depot&>(*copy).tracks.empty()) << "not the fresh component's default list";
  EXPECT_TRUE(static_cast<Depot&>(*copy).sidings.empty());
}

TEST_F(CloneTest, ContentUsesTheSavedNamesOfTypeAndField) {
  EXPECT_TRUE(engine::ComponentRegistry::Has("Clean_Nmae"));
  EXPECT_FALSE(engine::ComponentRegistry::Has("CleanName")) << "the class's own name is not a content name";
  // The document uses the saved spellings for type and field. The value 12 reaches coinsCollected
  // only if both are resolved through the registered names, since the member's default is 0.
  const std::string doc = R"({"objects": [{"name": "Counter", "components": [
      {"type": "Clean_Nmae", "fields": {"coinsColledted": 12}}]}]})";
  ASSERT_TRUE(engine::SceneFile::LoadFromString(doc, "named.json"));
  Object* counter = Object::Find("Counter");
  ASSERT_NE(counter, nullptr);
  auto* c = counter->GetComponent<CleanName>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->coinsCollected, 12);
  EXPECT_EQ(c->typeName(), "Clean_Nmae");
  EXPECT_EQ(c->Clone()->typeName(), "Clean_Nmae");
}

TEST_F(CloneTest, HasMethodAnswersWithoutRunningTheOperation) {
  Object& gate = Object::Create("Gate");
  Probe& p = AddProbe(gate, "p");
  // The size is taken after the probe is added, so that entries written while setting up do not
  // count as the work of HasMethod.
  const size_t before = journal.size();
  EXPECT_TRUE(engine::ComponentTesting::HasMethod(p, "Ping"));
  // Method names are matched by case: the same word in lower case is not found.
  EXPECT_FALSE(engine::ComponentTesting::HasMethod(p, "ping"));
  EXPECT_EQ(journal.size(), before) << "asking ran nothing";
  EXPECT_TRUE(p.CallMethod("Ping"));
  EXPECT_GT(journal.size(), before) << "calling still runs it";
}

}  // namespace
}  // namespace engine_tests
