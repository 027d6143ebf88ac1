/*
 * Tests how component fields are exposed to visitors, how components are created and called by
 * name, and how references and events behave at their edges. Sample declares its fields with
 * ENGINE_REFLECT, and Recorder walks them, noting a name and kind for each while overwriting the
 * simple ones, so a test can check both the visiting order and that the writes reached the
 * component. The remaining tests cover the registry, the emptying of references after destruction,
 * and events whose handlers change or raise them while they run.
 */
#include <gtest/gtest.h>

#include <engine/ComponentRegistry.h>
#include <engine/Event.h>
#include <engine/Object.h>
#include <engine/Reflect.h>
#include <engine/World.h>

#include "Probe.h"

namespace engine_tests {
namespace {

using engine::Object;
using engine::Ref;

enum class Aspect { Red = 0, Green = 1, Yellow = 2 };

// Serves as the list element of Sample::gates, so a visitor meets a record nested in a list, with
// a reference inside it.
struct Gate {
  int number = 0;
  Ref<Object> bar;
  ENGINE_RECORD(("number", number), ("bar", bar))
};

// The order of the ENGINE_REFLECT list is the order a visitor sees, and the first test compares it
// literally, so a field added or moved here must be changed there too. opened is left out of the
// list and is therefore untouched by visitors.
class Sample : public engine::Component {
  ENGINE_COMPONENT(Sample)
 public:
  bool on = false;
  int count = 1;
  float speed = 2.5f;
  std::string label = "x";
  engine::Vector3 offset{1, 2, 3};
  Aspect aspect = Aspect::Green;
  Ref<Object> target;
  Ref<Probe> probe;
  std::vector<int> levels{3, 7};
  std::vector<Gate> gates{Gate{}};
  ENGINE_REFLECT(("on", on), ("count", count), ("speed", speed), ("label", label), ("offset", offset),
                 ("aspect", aspect), ("target", target), ("probe", probe), ("levels", levels), ("gates", gates))
  bool CallMethod(std::string_view m) override { return Dispatch<Sample>(m, {{"Open", &Sample::Open}}); }
  void Open() { ++opened; }
  int opened = 0;
};
// Makes the type known to ComponentRegistry under the name "Sample", which the registry test looks
// up.
ENGINE_REGISTER_COMPONENT(Sample);

// Writes down every field as "name:kind" (lists and records bracketed), setting scalars as it goes.
class Recorder final : public engine::FieldVisitor {
 public:
  std::vector<std::string> seen;
  size_t listSize = 0;  // size to give every list
  engine::Component* componentTarget = nullptr;
  // Overwritten by each component field visited in set mode; Sample has a single such field, so
  // after Reflect it holds that field's answer.
  bool lastSetAccepted = false;
  const Object* findOnObject = nullptr;  // when set, component fields look up their type on it
  engine::Component* found = nullptr;

  void Visit(std::string_view n, bool& v) override { Note(n, "bool"), v = true; }
  void Visit(std::string_view n, int& v) override { Note(n, "int"), v = 42; }
  void Visit(std::string_view n, float& v) override { Note(n, "float"), v = 0.5f; }
  void Visit(std::string_view n, std::string& v) override { Note(n, "string"), v = "set"; }
  void Visit(std::string_view n, engine::Vector2&) override { Note(n, "vec2"); }
  void Visit(std::string_view n, engine::Vector3&) override { Note(n, "vec3"); }
  void Visit(std::string_view n, engine::Vector4&) override { Note(n, "vec4"); }
  void Visit(std::string_view n, engine::Quaternion&) override { Note(n, "quat"); }
  void Visit(std::string_view n, Ref<Object>&) override { Note(n, "object"); }
  void Visit(std::string_view n, Ref<engine::Transform>&) override { Note(n, "transform"); }
  // Works in one of two modes: with findOnObject set it just looks up a component and leaves the
  // field alone, otherwise it tries to assign componentTarget, null included.
  void Visit(std::string_view n, engine::ComponentRefAccess& r) override {
    Note(n, "component");
    if (findOnObject) {
      found = r.findOn(*findOnObject);
      return;
    }
    lastSetAccepted = r.set(componentTarget);
  }
  void Visit(std::string_view n, engine::ResourceAccess&) override { Note(n, "resource"); }
  // The size passed in is ignored and the returned one is what the list becomes: with listSize 1,
  // levels goes from {3, 7} to a single element.
  size_t BeginList(std::string_view n, size_t) override {
    Note(n, "[");
    return listSize;
  }
  void EndList() override { seen.emplace_back("]"); }
  void BeginRecord(std::string_view n) override { Note(n, "{"); }
  void EndRecord() override { seen.emplace_back("}"); }

 private:
  // List elements arrive with an empty name, so an int in a list is noted as ":int" and a record
  // as ":{".
  void Note(std::string_view name, const char* kind) { seen.push_back(std::string(name) + ":" + kind); }
};

class ReflectTest : public JournalTest {};

TEST_F(ReflectTest, FieldsAreVisitedInOrderWithTheirKinds) {
  Sample s;
  Recorder r;
  // One element per list is enough to show the brackets and the element between them; at 0 no
  // element would be visited.
  r.listSize = 1;
  s.Reflect(r);
  EXPECT_EQ(r.seen, (std::vector<std::string>{"on:bool", "count:int", "speed:float", "label:string", "offset:vec3",
                                              "aspect:int", "target:object", "probe:component", "levels:[", ":int",
                                              "]", "gates:[", ":{", "number:int", "bar:object", "}", "]"}));
  EXPECT_TRUE(s.on);
  EXPECT_EQ(s.count, 42);
  EXPECT_FLOAT_EQ(s.speed, 0.5f);
  EXPECT_EQ(s.label, "set");
  // The visitor wrote 42 through the int overload, a value none of the enumerators has, so the
  // number is carried over without being checked against them.
  EXPECT_EQ(static_cast<int>(s.aspect), 42) << "enumerations travel as their integer values";
  EXPECT_EQ(s.levels, std::vector<int>{42}) << "the visitor decides the list length";
  ASSERT_EQ(s.gates.size(), 1u);
  EXPECT_EQ(s.gates[0].number, 42);
}

TEST_F(ReflectTest, ComponentReferencesAcceptOnlyTheirType) {
  Object& obj = Object::Create("Holder");
  Probe& probe = AddProbe(obj, "p");
  Sample& other = obj.AddComponent<Sample>();
  Sample s;
  Recorder r;
  r.listSize = 0;
  // The target is a Sample while the field is a Ref<Probe>, so set must refuse it and leave the
  // field empty.
  r.componentTarget = &other;
  s.Reflect(r);
  EXPECT_FALSE(r.lastSetAccepted);
  EXPECT_FALSE(s.probe);
  r.componentTarget = &probe;
  s.Reflect(r);
  EXPECT_TRUE(r.lastSetAccepted);
  EXPECT_EQ(s.probe.get(), &probe);
  r.componentTarget = nullptr;
  s.Reflect(r);
  EXPECT_TRUE(r.lastSetAccepted) << "null clears the reference";
  EXPECT_FALSE(s.probe);

  // findOn gives the first live component of the field's type on an object.
  r.findOnObject = &obj;
  // In this mode the visitor returns before set, so the result is read from found and s.probe
  // stays as it was.
  s.Reflect(r);
  EXPECT_EQ(r.found, &probe);
}

TEST_F(ReflectTest, RegistryCreatesComponentsByTypeNameAndDispatchCallsOperations) {
  EXPECT_TRUE(engine::ComponentRegistry::Has("Sample"));
  auto made = engine::ComponentRegistry::Create("Sample");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->typeName(), "Sample");
  EXPECT_NE(dynamic_cast<Sample*>(made.get()), nullptr);
  EXPECT_EQ(engine::ComponentRegistry::Create("NoSuchThing"), nullptr);
  const auto names = engine::ComponentRegistry::Names();
  EXPECT_NE(std::find(names.begin(), names.end(), "Sample"), names.end());

  Sample& s = Object::Create("Gate").AddComponent<Sample>();
  EXPECT_TRUE(s.CallMethod("Open"));
  // Operation names are matched with case, so "open" is refused and opened stays at 1.
  EXPECT_FALSE(s.CallMethod("open"));
  EXPECT_EQ(s.opened, 1);
}

TEST_F(ReflectTest, ReferencesReadEmptyOnceTheTargetIsDestroyed) {
  Object& a = Object::Create("A");
  Probe& p = AddProbe(a, "p");
  Ref<Object> toObject(a);
  Ref<engine::Transform> toTransform(a.transform());
  Ref<Probe> toProbe(p);
  // The copy is made while the target is alive, to show that it empties along with the reference
  // it came from.
  Ref<Probe> copy = toProbe;
  EXPECT_TRUE(toProbe == copy);
  EXPECT_TRUE(toProbe == &p);
  EXPECT_FALSE(Ref<Probe>());
  Object::Destroy(a);
  Step(1);
  EXPECT_FALSE(toObject);
  EXPECT_FALSE(toTransform);
  EXPECT_FALSE(copy);
  EXPECT_EQ(toProbe.get(), nullptr);
  EXPECT_TRUE(toProbe == Ref<Probe>()) << "a dead reference equals an empty one";
}

TEST(EventTest, HandlersMayRemoveThemselvesAndAddOthersWhileRunning) {
  engine::Event<int> event;
  std::vector<std::string> calls;
  engine::Event<int>::Id second = 0;
  // Handlers removed before their turn are skipped, and ones added during a raise wait for the
  // next. Invoke(1) runs first, which removes second and adds the late handler, giving "first 1";
  // with first removed, Invoke(2) reaches the late handler alone, giving "late 2". second is
  // captured by reference because its id is not known until the next Add returns.
  const auto first = event.Add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    event.Remove(second);
    event.Add([&](int w) { calls.push_back("late " + std::to_string(w)); });
  });
  second = event.Add([&](int) { calls.push_back("second"); });
  event.Invoke(1);
  event.Remove(first);
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "late 2"}));

  // A handler that raises the event again: every handler runs once per raise.
  engine::Event<> nested;
  int bCalls = 0, cCalls = 0;
  const auto a = nested.Add([] {});
  // The guard raises the event again just on the first call, or the recursion would not end. The
  // outer raise calls this handler (1), the inner raise calls it (2) and the counter after it (1),
  // then the outer raise goes on to the counter (2), so both end at 2.
  nested.Add([&] {
    if (++bCalls == 1) nested.Invoke();
  });
  nested.Add([&] { ++cCalls; });
  nested.Remove(a);
  nested.Invoke();
  EXPECT_EQ(bCalls, 2);
  EXPECT_EQ(cCalls, 2);
}

}  // namespace
}  // namespace engine_tests
