/*
 * Pins down the rotation conventions of the engine's math helpers, then the transform hierarchy.
 * The math tests work on plain values; the transform tests start from one parent with one child
 * and move, turn, scale or re-parent them. Vectors are compared component by component, rotations
 * regardless of the quaternion's sign. World poses are often read from the child after its parent
 * changed, so the tests also cover how a change travels down the tree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Transform.h>
#include <engine/World.h>

#include "Probe.h"

namespace engine_tests {
namespace {

using engine::Object;
using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;

constexpr float kEps = 1e-4f;

// A NaN component fails the check, because a comparison with NaN is false. The result carries both
// vectors, which a plain bool could not print.
testing::AssertionResult Near(const Vector3& actual, const Vector3& expected) {
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vector3(kEps)))) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                     << expected.x << ", " << expected.y << ", " << expected.z << ")";
}
// A macro rather than a function, so a failure is reported at the test's own line and the test can
// stream a note after it.
#define EXPECT_VEC_NEAR(actual, expected) EXPECT_TRUE(Near(actual, expected))

// The same rotation (q and -q are the same rotation).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
  // For unit quaternions the dot product is the cosine of half the angle between the rotations, so
  // 1e-5 below one still admits about half a degree.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << "rotations differ";
}

const Vector3 kRight(1, 0, 0), kUp(0, 1, 0), kForward(0, 0, 1);

TEST(MathTest, AxesAreLeftHandedAndPositiveYawPitchRollTurnRightDownAndLiftTheRight) {
  EXPECT_VEC_NEAR(glm::cross(kUp, kForward), kRight);
  EXPECT_VEC_NEAR(math::Euler(0, 90, 0) * kForward, kRight) << "yaw +90 turns forward to the right";
  EXPECT_VEC_NEAR(math::Euler(90, 0, 0) * kForward, -kUp) << "pitch +90 looks down";
  EXPECT_VEC_NEAR(math::Euler(0, 0, 90) * kRight, kUp) << "roll +90 lifts the right side";
}

TEST(MathTest, EulerAnglesApplyZThenXThenY) {
  EXPECT_VEC_NEAR(math::Euler(0, 90, 90) * kRight, kUp);       // z first: right to up, then yaw keeps up
  EXPECT_VEC_NEAR(math::Euler(90, 90, 0) * kForward, -kUp);    // x before y: forward to down, yaw keeps down
  EXPECT_VEC_NEAR(math::Euler(90, 0, 90) * kRight, kForward);  // z then x: right to up, pitch turns up to forward
  // The rightmost factor acts first, so the product reads y * x * z for the order z, x, y.
  ExpectSameRotation(math::Euler(10, 20, 30),
                     math::Euler(0, 20, 0) * math::Euler(10, 0, 0) * math::Euler(0, 0, 30));
}

class EulerRoundTrip : public testing::TestWithParam<Vector3> {};

// Angles come back in [0, 360) and name the same rotation; inside the principal range they come back as given.
TEST_P(EulerRoundTrip, AnglesComeBackAsTheSameRotation) {
  const Vector3 given = GetParam();
  const Quaternion q = math::Euler(given);
  const Vector3 back = math::EulerAngles(q);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(back[i], 0.0f);
    EXPECT_LT(back[i], 360.0f);
  }
  ExpectSameRotation(math::Euler(back), q);
  // At a pitch of 90 or -90 yaw and roll turn about the same line, so their split is not unique.
  // Beyond it another triple comes back: (120, 0, 0) is the same rotation as (60, 180, 180). The
  // bound of 89 also leaves out the cases just short of the pole.
  const bool principal = std::abs(given.x) < 89.0f;
  if (principal) {
    // DeltaAngle drops whole turns, so 725 given and 5 returned differ by zero, as do -30 and 330.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(std::abs(math::DeltaAngle(back[i], given[i])), 0.0f, 1e-2f) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         testing::Values(Vector3(0, 0, 0), Vector3(30, 45, 60), Vector3(-30, -45, -60),
                                         Vector3(10, 370, 725), Vector3(0, 180, 0), Vector3(85, 10, 20),
                                         Vector3(89.9f, 10, 20), Vector3(90, 30, 0), Vector3(-90, 30, 0),
                                         Vector3(90, 30, 40), Vector3(120, 0, 0), Vector3(-89.5f, 200, 300)));

TEST(MathTest, LookRotationPointsForwardAndKeepsUpAbove) {
  const Quaternion q = math::LookRotation(Vector3(1, 0, 1));
  EXPECT_VEC_NEAR(q * kForward, glm::normalize(Vector3(1, 0, 1)));
  EXPECT_VEC_NEAR(q * kUp, kUp);
  EXPECT_VEC_NEAR(q * kRight, glm::normalize(Vector3(1, 0, -1)));
  // Forward now lies along the up axis, so their cross product is zero and gives no right axis;
  // normalising it would spread NaN into the quaternion.
  const Quaternion up = math::LookRotation(kUp);
  EXPECT_VEC_NEAR(up * kForward, kUp) << "looking straight up has a well-defined answer";
  EXPECT_FALSE(std::isnan(up.w));
  ExpectSameRotation(math::LookRotation(Vector3(0)), math::Identity());
}

TEST(MathTest, AngleHelpersTakeTheShortWayRound) {
  // 10 - 350 is -340, and a full turn more makes 20. A half turn is equally short both ways and
  // must come out as +180.
  EXPECT_FLOAT_EQ(math::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(math::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(math::DeltaAngle(0, 180), 180);
  // Half of the 20 degree way is added to 350, and the result is not wrapped back to 0.
  EXPECT_FLOAT_EQ(math::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(math::Lerp(0, 10, 2.0f), 10) << "t is clamped";
  EXPECT_VEC_NEAR(math::MoveTowards(Vector3(0), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
  // The step of 3 is longer than the way left, so the move ends on the target instead of passing
  // it.
  EXPECT_VEC_NEAR(math::MoveTowards(Vector3(0), Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
}

class TransformTest : public JournalTest {
 protected:
  // The order of these two members matters: they are initialised as declared, and the child's
  // initialiser uses the parent.
  Object& parent = Object::Create("Parent");
  Object& child = Object::Create("Child", &parent.transform());
};

TEST_F(TransformTest, ChildPoseFollowsParentPositionRotationAndScale) {
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  child.transform().setLocalPosition({0, 0, 1});
  // Scale, turn, then shift: (0, 0, 1) doubles to (0, 0, 2), yaw 90 makes it (2, 0, 0), and the
  // parent's position adds 10.
  EXPECT_VEC_NEAR(child.transform().position(), Vector3(12, 0, 0));
  EXPECT_VEC_NEAR(child.transform().forward(), kRight);
  EXPECT_VEC_NEAR(child.transform().eulerAngles(), Vector3(0, 90, 0));
  EXPECT_VEC_NEAR(child.transform().localEulerAngles(), Vector3(0, 0, 0));
  EXPECT_VEC_NEAR(child.transform().lossyScale(), Vector3(2, 2, 2));

  child.transform().setPosition({10, 5, 0});
  // The way back: the world offset (0, 5, 0) is untouched by undoing the yaw and halved by undoing
  // the scale.
  EXPECT_VEC_NEAR(child.transform().localPosition(), Vector3(0, 2.5f, 0));
  const Vector3 p(1, 2, 3);
  EXPECT_VEC_NEAR(child.transform().InverseTransformPoint(child.transform().TransformPoint(p)), p);
  // Directions are only turned: the result has length 1 although the parent's scale is 2.
  EXPECT_VEC_NEAR(parent.transform().TransformDirection(kForward), kRight);
  EXPECT_VEC_NEAR(parent.transform().InverseTransformDirection(kRight), kForward);

  // The step is taken along the world axes; along the parent's own, turned z axis the child would
  // have ended at (11, 5, 0).
  parent.transform().Translate({0, 0, 1});
  EXPECT_VEC_NEAR(child.transform().position(), Vector3(10, 5, 1)) << "moving a parent moves its children";
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
  parent.transform().setPosition({5, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  Object& loose = Object::Create("Loose");
  loose.transform().setPosition({1, 1, 1});
  loose.transform().setEulerAngles({0, 45, 0});

  // With one argument the world pose is kept and the local values are recomputed: yaw 45 under a
  // parent at 90 is -45, reported as 315.
  loose.transform().SetParent(&parent.transform());
  EXPECT_VEC_NEAR(loose.transform().position(), Vector3(1, 1, 1));
  EXPECT_VEC_NEAR(loose.transform().eulerAngles(), Vector3(0, 45, 0));
  EXPECT_VEC_NEAR(loose.transform().localEulerAngles(), Vector3(0, 315, 0));
  EXPECT_EQ(loose.transform().GetSiblingIndex(), 1);
  EXPECT_TRUE(loose.transform().IsChildOf(parent.transform()));

  // With false the local values stay and become the world pose, so the object jumps and its world
  // yaw is now 315.
  loose.transform().SetParent(nullptr, false);
  EXPECT_VEC_NEAR(loose.transform().position(), loose.transform().localPosition());
  EXPECT_VEC_NEAR(loose.transform().eulerAngles(), Vector3(0, 315, 0));
  EXPECT_EQ(parent.transform().childCount(), 1);

  loose.transform().SetParent(&child.transform(), false);
  const Vector3 local = loose.transform().localPosition();
  // The child still has its initial local pose, so its space coincides with the parent's and the
  // parent's TransformPoint gives the expected place.
  EXPECT_VEC_NEAR(loose.transform().position(), parent.transform().TransformPoint(local));
  EXPECT_EQ(&loose.transform().root(), &parent.transform());
}

TEST_F(TransformTest, SetParentRefusesCyclesAndFollowsTheNewParentsActiveState) {
  // The refused call changes neither link: the parent stays a root and the child stays below it.
  parent.transform().SetParent(&child.transform());
  EXPECT_EQ(parent.transform().parent(), nullptr);
  EXPECT_EQ(child.transform().parent(), &parent.transform());

  Object& dark = Object::Create("Dark");
  dark.SetActive(false);
  // Added while the child is active, which accounts for the first of the two OnEnable calls
  // counted at the end.
  Probe& p = AddProbe(child, "child");
  child.transform().SetParent(&dark.transform());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(p.count("OnDisable"), 1);
  // Find passes over objects that are inactive in the hierarchy.
  EXPECT_EQ(Object::Find("Child"), nullptr);
  child.transform().SetParent(nullptr);
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_EQ(p.count("OnEnable"), 2);
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
  Object& target = Object::Create("Target");
  parent.transform().setPosition({1, 2, 0});
  target.transform().setPosition({4, 2, 3});
  child.transform().setLocalPosition({0, 0, 1});
  parent.transform().LookAt(target.transform());
  EXPECT_VEC_NEAR(parent.transform().forward(), glm::normalize(Vector3(1, 0, 1)));
  EXPECT_VEC_NEAR(parent.transform().up(), kUp);
  EXPECT_VEC_NEAR(child.transform().position(), Vector3(1, 2, 0) + glm::normalize(Vector3(1, 0, 1)));
  child.transform().LookAt(Vector3(1, 10, 0));
  EXPECT_VEC_NEAR(child.transform().forward(), glm::normalize(Vector3(1, 10, 0) - child.transform().position()));
  // Unlike LookRotation, which answers a zero direction with the identity, LookAt leaves the
  // rotation alone.
  parent.transform().LookAt(parent.transform().position());  // no direction: stays as it is
  EXPECT_VEC_NEAR(parent.transform().forward(), glm::normalize(Vector3(1, 0, 1)));
}

TEST_F(TransformTest, RotateTurnsAboutLocalAxesAndBumpsVersions) {
  // Every move of a parent counts as the child's, whether or not anyone read the pose in between.
  const uint64_t v0 = child.transform().version();
  parent.transform().setEulerAngles({0, 90, 0});
  const uint64_t v1 = child.transform().version();
  parent.transform().setPosition({0, 1, 0});
  const uint64_t v2 = child.transform().version();
  EXPECT_GT(v1, v0);
  EXPECT_GT(v2, v1);
  Object& other = Object::Create("Other");
  // The world pose is kept here, yet the version must still grow.
  child.transform().SetParent(&other.transform());
  EXPECT_GT(child.transform().version(), v2) << "a new parent counts as a move";
  // Turned about the world x axis instead, forward would have stayed at kRight, since that axis is
  // where it already points.
  parent.transform().Rotate({90, 0, 0});
  EXPECT_VEC_NEAR(parent.transform().forward(), -kUp) << "pitch about the already turned x axis";
  EXPECT_VEC_NEAR(parent.transform().right(), -kForward);
}

}  // namespace
}  // namespace engine_tests
