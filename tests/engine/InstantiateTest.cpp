/*
 * Builds a three-level tree of objects, copies it with Object::Instantiate and compares the copy
 * with the source. Each test starts from the same fixture tree, whose Linker components hold plain
 * values, references to parts of the tree and references to one object outside it. References into
 * the tree must lead to the matching part of the copy, while outside references keep their target.
 * Linker also records how often and where it woke, which lets the tests check the order of posing,
 * waking and activation.
 */
#include <gtest/gtest.h>

#include <engine/Object.h>
#include <engine/World.h>

#include "Probe.h"

namespace engine_tests {
namespace {

using engine::Object;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

// Puts a reference inside a record that itself sits in a list, so a copy has to remap references
// below the top level of a component's fields.
struct Stop {
  float at = 0.0f;
  Ref<Transform> marker;
  ENGINE_RECORD(("at", at), ("marker", marker))
};

// Runtime state that a copy starts afresh with.
struct RunCount {
  int n = 0;
  RunCount() = default;
  // The source is ignored, so n takes its initializer and the new counter starts at 0 even when
  // the source has counted wakes.
  RunCount(const RunCount&) {}
  RunCount& operator=(const RunCount&) = delete;
};

class Linker : public engine::Component {
  ENGINE_COMPONENT(Linker)
 public:
  int count = 0;
  std::string label;
  Ref<Object> inside;
  Ref<Object> outside;
  Ref<Transform> insideTransform;
  Ref<Linker> peer;
  std::vector<Ref<Transform>> points;
  std::vector<Stop> stops;
  // awakes and positionAtAwake are not listed here, so they are no part of the reflected state
  // that the tests expect to find in a copy.
  ENGINE_REFLECT(("count", count), ("label", label), ("inside", inside), ("outside", outside),
                 ("insideTransform", insideTransform), ("peer", peer), ("points", points), ("stops", stops))

  Vector3 positionAtAwake{0.0f};
  RunCount awakes;
  void Awake() override {
    ++awakes.n;
    positionAtAwake = transform().position();
  }
};

class InstantiateTest : public JournalTest {
 protected:
  // Train > Wheel > Axle, with references in and out of the tree.
  InstantiateTest()
      : outsider(Object::Create("Outsider")),
        train(Object::Create("Train")),
        wheel(Object::Create("Wheel", &train.transform())),
        axle(Object::Create("Axle", &wheel.transform())) {
    train.setTag("Player");
    train.setLayer(9);
    train.transform().setLocalPosition({1, 2, 3});
    wheel.transform().setLocalPosition({0, -1, 0});
    wheelLinker = &wheel.AddComponent<Linker>();
    wheelLinker->label = "wheel";
    head = &train.AddComponent<Linker>();
    head->count = 7;
    head->label = "head";
    head->inside = axle;
    head->outside = outsider;
    head->insideTransform = wheel.transform();
    head->peer = wheelLinker;
    // One entry points into the tree and one out of it, so a single list must mix remapped and
    // kept references.
    head->points = {Ref<Transform>(axle.transform()), Ref<Transform>(outsider.transform())};
    head->stops = {Stop{1.5f, Ref<Transform>(wheel.transform())}};
    axle.AddComponent<Linker>().setEnabled(false);
  }
  // Members are initialized in declaration order, so train must stay ahead of wheel and wheel
  // ahead of axle: each is created under the transform of the one before.
  Object& outsider;
  Object& train;
  Object& wheel;
  Object& axle;
  Linker* head;
  Linker* wheelLinker;
};

TEST_F(InstantiateTest, CopiesTheTreeWithFieldsAndRemapsInnerReferences) {
  Object& copy = Object::Instantiate(train);
  ASSERT_NE(&copy, &train);
  EXPECT_EQ(copy.name(), "Train");
  EXPECT_EQ(copy.tag(), "Player");
  EXPECT_EQ(copy.layer(), 9);
  ASSERT_EQ(copy.transform().childCount(), 1);
  Object& copyWheel = copy.transform().GetChild(0)->gameObject();
  Object& copyAxle = copyWheel.transform().GetChild(0)->gameObject();
  EXPECT_EQ(copyAxle.name(), "Axle");
  EXPECT_EQ(copyWheel.transform().localPosition(), Vector3(0, -1, 0));
  EXPECT_EQ(copy.transform().position(), Vector3(1, 2, 3));

  auto* c = copy.GetComponent<Linker>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->count, 7);
  EXPECT_EQ(c->label, "head");
  EXPECT_EQ(c->inside.get(), &copyAxle);
  EXPECT_EQ(c->outside.get(), &outsider) << "references out of the tree stay";
  EXPECT_EQ(c->insideTransform.get(), &copyWheel.transform());
  EXPECT_EQ(c->peer.get(), copyWheel.GetComponent<Linker>());
  ASSERT_EQ(c->points.size(), 2u);
  EXPECT_EQ(c->points[0].get(), &copyAxle.transform());
  EXPECT_EQ(c->points[1].get(), &outsider.transform());
  ASSERT_EQ(c->stops.size(), 1u);
  EXPECT_FLOAT_EQ(c->stops[0].at, 1.5f);
  EXPECT_EQ(c->stops[0].marker.get(), &copyWheel.transform());
  EXPECT_FALSE(copyAxle.GetComponent<Linker>()->enabled()) << "the enabled flag is copied";
  EXPECT_EQ(head->inside.get(), &axle) << "the source keeps its own references";
}

TEST_F(InstantiateTest, CopyIsIndependentOfItsSource) {
  Object& copy = Object::Instantiate(train);
  auto* c = copy.GetComponent<Linker>();
  c->count = 99;
  c->points.clear();
  copy.transform().setPosition({50, 0, 0});
  copy.setName("Copy");
  EXPECT_EQ(head->count, 7);
  EXPECT_EQ(head->points.size(), 2u);
  EXPECT_EQ(train.transform().position(), Vector3(1, 2, 3));
  EXPECT_EQ(train.name(), "Train");
  EXPECT_EQ(Object::Find("Train"), &train);

  Ref<Object> copyRef(copy);
  // Destruction takes effect at the end of a frame, so a step is needed before the source is gone.
  Object::Destroy(train);
  Step(1);
  ASSERT_TRUE(copyRef);
  EXPECT_EQ(Object::Find("Copy"), &copy);
  EXPECT_TRUE(c->inside) << "inner references of the copy survive the source";
  EXPECT_EQ(c->inside->name(), "Axle");
  EXPECT_EQ(copy.transform().GetChild(0)->gameObject().transform().position(), Vector3(50, -1, 0));
}

TEST_F(InstantiateTest, CopyWakesAtOnceWithItsPoseAndStartsNextFrame) {
  Object& copy = Object::Instantiate(train, Vector3(10, 0, 0), engine::math::Identity());
  auto* c = copy.GetComponent<Linker>();
  EXPECT_EQ(c->awakes.n, 1);
  EXPECT_EQ(c->positionAtAwake, Vector3(10, 0, 0)) << "the pose is set before the copy wakes";
  EXPECT_EQ(copy.transform().GetChild(0)->gameObject().GetComponent<Linker>()->awakes.n, 1);
  Probe& p = AddProbe(copy, "copy");
  Step(1);
  EXPECT_EQ(p.count("Start"), 1);
}

TEST_F(InstantiateTest, InactiveTemplateGivesAnInactiveCopyThatWakesWhenActivated) {
  train.SetActive(false);
  Object& copy = Object::Instantiate(train);
  EXPECT_FALSE(copy.activeSelf());
  auto* c = copy.GetComponent<Linker>();
  // Inactive objects do not wake, so the copy's count stays 0 until SetActive reaches it and its
  // wheel.
  EXPECT_EQ(c->awakes.n, 0);
  copy.SetActive(true);
  EXPECT_EQ(c->awakes.n, 1);
  EXPECT_EQ(copy.transform().GetChild(0)->gameObject().GetComponent<Linker>()->awakes.n, 1);
}

TEST_F(InstantiateTest, CopyUnderTheSourceItselfCopiesTheSourceOnce) {
  // The parent lies inside the tree being copied, so the copy must not pick itself up on the way.
  // Wheel then has two children, Axle and the copy, while the wheel inside the copy has Axle
  // alone.
  Object& copy = Object::Instantiate(train, &wheel.transform());
  EXPECT_EQ(copy.transform().parent(), &wheel.transform());
  EXPECT_EQ(wheel.transform().childCount(), 2);
  ASSERT_EQ(copy.transform().childCount(), 1);
  EXPECT_EQ(copy.transform().GetChild(0)->childCount(), 1) << "the copy holds Wheel > Axle, not itself";
  EXPECT_EQ(copy.transform().GetChild(0)->GetChild(0)->childCount(), 0);
  EXPECT_EQ(copy.GetComponent<Linker>()->inside->transform().parent()->parent(), &copy.transform());
}

}  // namespace
}  // namespace engine_tests
