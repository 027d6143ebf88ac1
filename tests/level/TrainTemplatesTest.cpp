/*
 * Checks the train templates that TrainTemplates::Build puts in a manager's _DiffTrains against
 * the descriptions loaded from the content folder's trains. Before each test the fixture builds
 * both lists, and the tests pair them by index, so template i must come from description i.
 * Positions are converted into the Engine object's local space, where z runs along the train and
 * falls towards the tail, so the limits hold wherever a template stands.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <engine/Application.h>
#include <engine/Object.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/Rigidbody.h>
#include <engine/platform/ApplicationSetup.h>

#include "GamePlayFixture.h"
#include "level/world/TrainTemplates.h"
#include "train/TrainBuilder.h"
#include "train/TrainCollisionHandler.h"
#include "train/TrainDescription.h"
#include "train/TrainMovementScript.h"

namespace level_testing {
namespace {

using engine::Transform;
using engine::Vector3;

// The camera's vertical field of view and a landscape phone's 16:9 screen.
constexpr float kHalfFovX = 45.8f;
// Half of a 60 degree vertical view. The horizontal half follows from the aspect ratio: tan(30°) *
// 16/9 is about 1.026, whose arctangent is close to 45.8 degrees.
constexpr float kHalfFovY = 30.0f;

class TrainTemplatesTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    // Must come before LoadAll, whose folder is built from contentPath().
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    // A manager that never starts, so nothing places a train.
    engine::Object& holder = engine::Object::Create("GamePlayManager");
    // Switched off before the manager is added, so the component is never attached to an active
    // object.
    holder.SetActive(false);
    manager_ = &holder.AddComponent<GamePlayManager>();
    TrainTemplates::Build(*manager_);
    descriptions_ = TrainDescription::LoadAll(engine::Application::contentPath() + "/trains");
  }
  engine::Object& Template(size_t i) const { return *manager_->_DiffTrains.at(i); }
  // Throws on a missing path, so a renamed anchor ends the test with the path and train named, and
  // callers can use the reference unchecked.
  static Transform& Anchor(engine::Object& train, const std::string& path) {
    Transform* t = train.transform().Find(path);
    if (!t) throw std::runtime_error("no " + path + " on " + train.name());
    return *t;
  }
  // Angles of a world point off the anchor's line of sight, sideways and up, in degrees.
  static std::pair<float, float> OffAxis(const Transform& eye, const Vector3& world) {
    // In the eye's own space z is depth. Passing a signed z to atan2 puts points behind the eye
    // beyond 90 degrees: x = 1, z = -1 gives 135, which fails the view limits, where a plain x/z
    // ratio would not show it.
    const Vector3 p = eye.InverseTransformPoint(world);
    return {std::atan2(std::abs(p.x), p.z) * 57.2958f, std::atan2(std::abs(p.y), p.z) * 57.2958f};
  }

  GamePlayManager* manager_ = nullptr;
  std::vector<TrainDescription> descriptions_;
};

TEST_F(TrainTemplatesTest, TenTemplatesInTrainOrderThatNeverRun) {
  // The sizes are asserted first because the loop below runs to a fixed 10.
  ASSERT_EQ(manager_->_DiffTrains.size(), 10u);
  ASSERT_EQ(descriptions_.size(), 10u);
  // A live body beside them shows that physics runs.
  engine::Object& live = engine::Object::Create("Live");
  live.AddComponent<engine::BoxCollider>();
  live.AddComponent<engine::Rigidbody>();
  // Taken before the frames run, to be compared exactly afterwards.
  const Vector3 before = Anchor(Template(0), "Engine").position();
  // 30 frames of 0.02 s make 0.6 s; at 9.81 m/s² a free fall covers about 1.8 m, well past the 0.5
  // the live body must drop.
  Frames(30, 0.02f);
  EXPECT_LT(live.transform().position().y, -0.5f);
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    engine::Object& train = Template(i);
    EXPECT_EQ(train.name(), "Train" + std::to_string(i + 1));
    EXPECT_FALSE(train.activeInHierarchy());
    ASSERT_NE(train.GetComponent<TrainMovementScript>(), nullptr);
  }
  EXPECT_FALSE(TrainMovementScript::Instance) << "a template woke";
  EXPECT_EQ(Anchor(Template(0), "Engine").position(), before) << "a template fell under gravity";
}

TEST_F(TrainTemplatesTest, DriverViewSitsInTheCabTwoLevelsBelowTheEngine) {
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    engine::Object& train = Template(i);
    Transform& engineCar = Anchor(train, "Engine");
    Transform& seat = Anchor(train, "Engine/Cab/DriverView");
    ASSERT_EQ(seat.parent()->parent(), &engineCar) << "the long views follow the seat's grandparent";
    // The camera sits 1 unit behind the anchor, looking along the train: that eye is inside
    // the locomotive's body, above its floor and below its roof.
    const Vector3 eye = engineCar.InverseTransformPoint(seat.TransformPoint(Vector3(0, 0, -1)));
    const CarSpec& loco = descriptions_[i].locomotive;
    EXPECT_LT(std::abs(eye.x), loco.width * 0.5f);
    EXPECT_GT(eye.y, TrainBuilder::kBodyFloor + 1.0f) << "a driver's eye is a metre above the floor";
    EXPECT_LT(eye.y, loco.height);
    // The body spans from front back to front - length: with front 10 and length 18, the eye must
    // lie between -8 and 10.
    EXPECT_LT(eye.z, loco.front);
    EXPECT_GT(eye.z, loco.front - loco.length);
    // A z component above 0.99 allows about 8 degrees of tilt.
    EXPECT_GT(engineCar.InverseTransformDirection(seat.forward()).z, 0.99f) << "the driver looks ahead";
  }
}

TEST_F(TrainTemplatesTest, TheWholeTrainViewSeesTheTrainFromEndToEnd) {
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    engine::Object& train = Template(i);
    Transform& engineCar = Anchor(train, "Engine");
    const Transform& view = Anchor(train, "Engine/TrainFullView");
    ASSERT_EQ(view.parent(), &engineCar) << "the view rides with the engine";
    const float front = descriptions_[i].locomotive.front;
    const float back = front - TrainTemplates::Length(descriptions_[i]);
    // Rail level and wagon roof at both ends: if these four points are in view, so is the centre
    // line between them.
    for (float z : {front, back})
      for (float y : {0.0f, descriptions_[i].wagon.height}) {
        const auto [sideways, up] = OffAxis(view, engineCar.TransformPoint(Vector3(0, y, z)));
        EXPECT_LT(sideways, kHalfFovX) << "z " << z;
        EXPECT_LT(up, kHalfFovY) << "z " << z;
      }
  }
}

TEST_F(TrainTemplatesTest, ReversingViewsRideTheLastCarAndLookBackOutsideIt) {
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    engine::Object& train = Template(i);
    const TrainDescription& d = descriptions_[i];
    // Relies on the last car being the train's last child; with no wagons that is the locomotive
    // itself.
    Transform& last = *train.transform().GetChild(train.transform().childCount() - 1);
    Transform& engineCar = Anchor(train, "Engine");
    const float tail = d.locomotive.front - TrainTemplates::Length(d);
    for (const char* name : {"RearFreeHandView", "RearDriverView"}) {
      const Transform* view = last.Find(name);
      ASSERT_NE(view, nullptr) << name;
      EXPECT_LT(engineCar.InverseTransformDirection(view->forward()).z, -0.99f) << name << " looks back";
    }
    // The cab view's camera sits 1 unit behind its anchor: just off the tail, not in the car.
    const Transform& seat = *last.Find("RearDriverView");
    const Vector3 eye = engineCar.InverseTransformPoint(seat.TransformPoint(Vector3(0, 0, -1)));
    // The anchor looks backwards, so 1 unit behind it is 1 unit nearer the train. With the tail at
    // -40 the eye must lie between -41.5 and -40.3, which puts the anchor about a unit further
    // out.
    EXPECT_LT(eye.z, tail - 0.3f);
    EXPECT_GT(eye.z, tail - 1.5f);
    EXPECT_GT(eye.y, TrainBuilder::kBodyFloor + 1.0f);
    // Without wagons the last car is the locomotive, so its roof sets the limit.
    EXPECT_LT(eye.y, (d.wagons > 0 ? d.wagon : d.locomotive).height);
  }
}

TEST_F(TrainTemplatesTest, FreeViewOrbitsTheEngineAndCrashesLeaveAnInactiveEffect) {
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    engine::Object& train = Template(i);
    EXPECT_EQ(Anchor(train, "Engine/FreeHandDriverView").parent(), &Anchor(train, "Engine"));
    auto* handler = Anchor(train, "Engine").gameObject().GetComponent<TrainCollisionHandler>();
    ASSERT_NE(handler, nullptr);
    // Asserted, because the checks below dereference it.
    ASSERT_TRUE(handler->_Particle);
    // Outside the train, so a placed copy keeps pointing at the template, which never shows.
    EXPECT_FALSE(handler->_Particle->activeInHierarchy());
    EXPECT_NE(handler->_Particle->transform().parent(), &train.transform());
  }
}

}  // namespace
}  // namespace level_testing
