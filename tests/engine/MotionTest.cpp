/*
 * Runs path movers and character animators in a test world for set spans of time and checks where
 * they end up. The Mover helper gives each vehicle the same path and speed to start from, and
 * waypoints reached are gathered in one list on the fixture. Figure builds a body of named limbs
 * with an animator whose parameters choose the clip. Expected positions follow from speed and
 * time: at 5 m/s the 20 m path takes 4 s.
 */
#include <engine/Object.h>
#include <engine/motion/CharacterAnimator.h>
#include <engine/motion/WaypointPathMover.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/WorldFixture.h"

namespace {

using engine::LoopType;
using engine::Vector3;
using engine::WaypointPathMover;

// An L-shaped path: 10 m along x, then 10 m along z.
const std::vector<Vector3> kPath = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};

class MotionTest : public testing_support::WorldTest {
 protected:
  WaypointPathMover& Mover(LoopType loop = LoopType::None, engine::Transform* parent = nullptr) {
    engine::Object& obj = engine::Object::Create("Vehicle", parent);
    auto& mover = obj.AddComponent<WaypointPathMover>();
    mover.waypoints = kPath;
    mover.speed = 5.0f;
    mover.loop = loop;
    mover.onWaypointReached = [this](int w) { reached_.push_back(w); };
    return mover;
  }
  // Counts 60 frames to the second; the added half rounds to the nearest frame, so 7.828 s, which
  // is 469.7 frames, becomes 470.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  static Vector3 At(const WaypointPathMover& m) { return m.transform().position(); }
  std::vector<int> reached_;
};

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 0.05f);
  EXPECT_NEAR(a.y, b.y, 0.05f);
  EXPECT_NEAR(a.z, b.z, 0.05f);
}

struct PathRun {
  const char* name;
  LoopType loop;
  float seconds;
  Vector3 at;
  std::vector<int> reached;
  bool moving;
};
class MoverRun : public MotionTest, public testing::WithParamInterface<PathRun> {};

// In the looping case 20 m of path and 14.14 m back bring waypoint 0, then one more second gives
// (5, 0, 0). In the ping-pong case 5 s make 25 m: 20 m out and 5 m back, which is (10, 0, 5).
TEST_P(MoverRun, FollowsThePathByItsLoopMode) {
  const PathRun& r = GetParam();
  WaypointPathMover& mover = Mover(r.loop);
  ASSERT_TRUE(mover.StartMove());
  Seconds(r.seconds);
  ExpectNear(At(mover), r.at);
  EXPECT_EQ(reached_, r.reached);
  EXPECT_EQ(mover.moving(), r.moving);
  EXPECT_EQ(mover.ended(), !r.moving);
}

// At 5 m/s: waypoint 1 after 2 s, 2 after 4 s; the loop's way back is 14.14 m long.
INSTANTIATE_TEST_SUITE_P(
    Modes, MoverRun,
    testing::Values(
        PathRun{"HalfwayAlongTheFirstLeg", LoopType::None, 1.0f, {5, 0, 0}, {}, true},
        PathRun{"OnceRestsOnTheLast", LoopType::None, 6.0f, {10, 0, 10}, {1, 2}, false},
        PathRun{"LoopGoesBackToTheFirst", LoopType::Loop, 4.0f + 14.1421f / 5.0f + 1.0f, {5, 0, 0}, {1, 2, 0}, true},
        PathRun{"PingPongComesBack", LoopType::PingPong, 5.0f, {10, 0, 5}, {1, 2}, true}),
    [](const testing::TestParamInfo<PathRun>& info) { return info.param.name; });

TEST_F(MotionTest, PausesAtAWaypointAndGoesOnByTime) {
  WaypointPathMover& mover = Mover();
  mover.byTime = true;
  // Timing by duration gives 20 / 8 = 2.5 m/s. Waypoint 1 comes after 4 s and the pause lasts
  // until 5 s, so 4.5 s falls within it; at 5.5 s the mover has gone another 0.5 * 2.5 = 1.25 m.
  mover.duration = 8.0f;  // 20 m in 8 s
  mover.pauses = {{1, 1.0f}};
  ASSERT_TRUE(mover.StartMove());
  Seconds(4.5f);
  ExpectNear(At(mover), {10, 0, 0});
  Seconds(1.0f);
  ExpectNear(At(mover), {10, 0, 1.25f});
  EXPECT_EQ(mover.target(), 2);
}

TEST_F(MotionTest, FacesTheWaypointItApproaches) {
  WaypointPathMover& mover = Mover();
  ASSERT_TRUE(mover.StartMove());
  Seconds(3.0f);
  const Vector3 forward = mover.transform().forward();
  EXPECT_NEAR(forward.z, 1.0f, 1e-3f);
}

TEST_F(MotionTest, APathThatCannotBeMovedIsLoggedAndLeavesTheObject) {
  testing_support::LogCapture log;
  struct Bad {
    std::vector<Vector3> points;
    float speed;
  };
  // In turn: a single point, no points, no speed, and two equal points that make a path of zero
  // length. Each is expected to log one line.
  for (const Bad& bad : {Bad{{{3, 0, 0}}, 5.0f}, Bad{{}, 5.0f}, Bad{kPath, 0.0f}, Bad{{{1, 0, 1}, {1, 0, 1}}, 5.0f}}) {
    WaypointPathMover& mover = Mover();
    mover.transform().setPosition({7, 7, 7});
    mover.waypoints = bad.points;
    mover.speed = bad.speed;
    EXPECT_FALSE(mover.StartMove());
    Seconds(0.5f);
    ExpectNear(At(mover), {7, 7, 7});
  }
  EXPECT_EQ(log.lines().size(), 4u);
}

TEST_F(MotionTest, AnEngineAtTheEndStopsItsWagons) {
  engine::Object& train = engine::Object::Create("Train");
  WaypointPathMover& engineCar = Mover(LoopType::None, &train.transform());
  engineCar.stopsGroup = true;
  WaypointPathMover& wagon = Mover(LoopType::None, &train.transform());
  // The wagon's path is 55 m long, so after 5 s at 5 m/s it cannot have reached its own end; it is
  // the engine's stop after 4 s that halts it.
  wagon.waypoints = {{-5, 0, 0}, {10, 0, 0}, {10, 0, 10}, {10, 0, 40}};
  ASSERT_TRUE(engineCar.StartMove());
  ASSERT_TRUE(wagon.StartMove());
  Seconds(5.0f);
  EXPECT_TRUE(engineCar.ended());
  EXPECT_FALSE(wagon.moving());
  const Vector3 stopped = At(wagon);
  Seconds(1.0f);
  ExpectNear(At(wagon), stopped);
}

engine::Object& Figure() {
  engine::Object& figure = engine::Object::Create("Figure");
  for (const char* limb : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"})
    engine::Object::Create(limb, &figure.transform());
  auto& animator = figure.AddComponent<engine::CharacterAnimator>();
  animator.rules = {{"Walk", "Walk"}, {"Wave", "Wave"}};
  animator.blendTime = 0.5f;
  return figure;
}

// How far the left leg swings from hanging straight, in degrees.
float LegSwing(const engine::Object& figure) {
  // An angle above 180 is a swing the other way: 350 gives 360 - 350 = 10.
  const float x = figure.transform().Find("LegL")->localEulerAngles().x;
  return x > 180.0f ? 360.0f - x : x;
}

TEST_F(MotionTest, ParametersChooseTheClipAndItBlendsIn) {
  engine::Object& figure = Figure();
  auto& animator = *figure.GetComponent<engine::CharacterAnimator>();
  Frames(2);
  EXPECT_EQ(animator.clip(), "Idle");
  animator.SetBool("Walk", true);
  Frames(1);
  EXPECT_EQ(animator.clip(), "Walk");
  EXPECT_LT(animator.blend(), 0.1f);
  Seconds(0.6f);
  EXPECT_EQ(animator.blend(), 1.0f);
  float widest = 0.0f;
  // The leg passes through vertical as it swings, so the widest angle over a second of frames is
  // taken rather than a single sample.
  for (int i = 0; i < 60; ++i, Frames(1)) widest = std::max(widest, LegSwing(figure));
  EXPECT_GT(widest, 20.0f) << "the legs swing while walking";

  // A trigger plays its clip once, then the rules hold again.
  animator.SetBool("Walk", false);
  animator.SetTrigger("Wave");
  Frames(1);
  EXPECT_EQ(animator.clip(), "Wave");
  Seconds(2.1f);
  EXPECT_EQ(animator.clip(), "Idle");
  EXPECT_FALSE(animator.GetBool("Wave"));
}

}  // namespace
