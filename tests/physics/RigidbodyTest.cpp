/*
 * Exercises rigid bodies end to end: each test builds balls, boxes or bare objects, sets their
 * body through its setters, runs a number of fixed steps and reads the outcome back from the
 * Transform or the Rigidbody. Setters and forces take effect in the steps that follow, so the
 * order of set, step and read is part of what is tested. Tests that loop over cases destroy their
 * object and step once more before the next one is made. The last test runs worlds of its own, to
 * compare two whole runs.
 */
#include <gtest/gtest.h>

#include <engine/physics/HingeJoint.h>
#include <engine/platform/PhysicsSystem.h>
#include <engine/platform/PhysicsTesting.h>

#include "physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Object;
using engine::Rigidbody;
using engine::Vector3;

TEST_F(PhysicsTest, BallFallsAndRestsOnStaticBox) {
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  Object& ball = Ball("Ball", {0, 3, 0}, 0.5f);
  Steps(150);
  // The ground is 1 high and centred at y -0.5, so its top is at 0 and a ball of radius 0.5 comes
  // to rest with its centre at 0.5.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(ball.GetComponent<Rigidbody>()->velocity()), 0.05f);
}

// Drag is v <- v / (1 + drag * dt) per step, whatever the engine would do on its own.
TEST_F(PhysicsTest, DragDividesVelocityOncePerStep) {
  struct Case {
    float drag, angularDrag;
  };
  // The pairs 0.1/3 and 3/0.1 would show up linear and angular drag being swapped, and with zero
  // drag the divisor is 1, so both speeds must stay as set.
  for (const Case c : {Case{0.0f, 0.0f}, Case{0.1f, 3.0f}, Case{3.0f, 0.1f}, Case{50.0f, 50.0f}}) {
    Object& o = Ball("Free", {0, 10, 0}, 0.5f);
    auto& rb = *o.GetComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setDrag(c.drag);
    rb.setAngularDrag(c.angularDrag);
    rb.setVelocity({10, 0, 0});
    rb.setAngularVelocity({0, 2, 0});
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, 10.0f / (1.0f + c.drag * kStep), 1e-4f) << c.drag;
    EXPECT_NEAR(rb.angularVelocity().y, 2.0f / (1.0f + c.angularDrag * kStep), 1e-4f) << c.angularDrag;
    Steps(1);
    // A second step divides again, so the divisor is squared. Drag applied twice in a step, or
    // only in the first, would miss this value.
    EXPECT_NEAR(rb.velocity().x, 10.0f / std::pow(1.0f + c.drag * kStep, 2.0f), 1e-3f) << c.drag;
    // The next case puts its ball at this same spot, so the old one is destroyed and a step run
    // before the new one appears.
    Object::Destroy(o);
    Steps(1);
  }
}

TEST_F(PhysicsTest, ForceModesScaleByMassAndStep) {
  struct Case {
    ForceMode mode;
    float expected;  // velocity after one step of a push of 10 on a body of mass 2
  };
  // Force and Acceleration act over the step and are multiplied by kStep, while Impulse and
  // VelocityChange act at once. Only Force and Impulse are divided by the mass: an impulse of 10
  // on mass 2 gives 5, a velocity change of 10 gives 10.
  for (const Case c : {Case{ForceMode::Force, 10.0f / 2.0f * kStep}, Case{ForceMode::Acceleration, 10.0f * kStep},
                       Case{ForceMode::Impulse, 10.0f / 2.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
    Object& o = Ball("Pushed", {0, 10, 0}, 0.5f, 2.0f);
    auto& rb = *o.GetComponent<Rigidbody>();
    rb.setUseGravity(false);
    // The body has been through a step before it is pushed, so the speed read below comes from
    // exactly one step with the push.
    Steps(1);
    rb.AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    Object::Destroy(o);
    Steps(1);
  }
}

TEST_F(PhysicsTest, RelativeTorqueTurnsAboutTheBodysOwnAxis) {
  Object& o = Ball("Wheel", {0, 10, 0}, 0.5f);
  o.transform().setEulerAngles({0, 90, 0});  // local x now points along world -z
  auto& rb = *o.GetComponent<Rigidbody>();
  rb.setUseGravity(false);
  rb.AddRelativeTorque({1, 0, 0});
  Steps(1);
  // A ball resists turning equally about every axis, so its spin lies along the torque. Local +x
  // is world -z here, which asks for a negative z and no x; a torque taken in world axes would
  // show up in x instead.
  const Vector3 w = rb.angularVelocity();
  EXPECT_GT(std::fabs(w.z), 0.01f);
  EXPECT_NEAR(w.x, 0.0f, 1e-5f);
  EXPECT_LT(w.z, 0.0f);
}

TEST_F(PhysicsTest, AngularVelocityIsCappedAtTheMaximum) {
  Object& o = Ball("Spinner", {0, 10, 0}, 0.5f);
  auto& rb = *o.GetComponent<Rigidbody>();
  rb.setUseGravity(false);
  EXPECT_FLOAT_EQ(rb.maxAngularVelocity(), 7.0f);
  // Left at the default of 7, the cap would stop the spin long before 50.
  rb.setMaxAngularVelocity(50.0f);
  // The torque is added afresh before each step, for long enough that the cap and not the push
  // decides the final speed.
  for (int i = 0; i < 200; ++i) {
    rb.AddTorque({100, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(glm::length(rb.angularVelocity()), 50.0f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyHoldsStillAndStartsFromRestWhenReleased) {
  Object& o = Ball("Held", {0, 10, 0}, 0.5f);
  auto& rb = *o.GetComponent<Rigidbody>();
  // Falling first gives the ball some downward speed, which must be gone when it is released
  // further down.
  Steps(10);
  const float fallen = o.transform().position().y;
  EXPECT_LT(fallen, 10.0f);
  rb.setIsKinematic(true);
  Steps(20);
  // Compared without a tolerance of its own: a kinematic body must not sink at all under gravity,
  // however many steps pass.
  EXPECT_FLOAT_EQ(o.transform().position().y, fallen);
  rb.setIsKinematic(false);
  Steps(1);
  // One step of gravity from rest, not the speed it had before it was held.
  EXPECT_NEAR(rb.velocity().y, -9.81f * kStep, 1e-3f);
}

TEST_F(PhysicsTest, ConstraintsFreezeWorldAxes) {
  Object& o = Ball("Frozen", {0, 10, 0}, 0.5f);
  auto& rb = *o.GetComponent<Rigidbody>();
  rb.setConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation);
  rb.setVelocity({1, 0, 0});
  // The impulse would set an unfrozen ball spinning at once, so a spin near zero below shows the
  // rotation freeze at work.
  rb.AddTorque({5, 5, 5}, ForceMode::Impulse);
  Steps(10);
  EXPECT_FLOAT_EQ(o.transform().position().y, 10.0f);
  EXPECT_GT(o.transform().position().x, 0.1f);
  EXPECT_LT(glm::length(rb.angularVelocity()), 1e-6f);
  // Clearing the constraints hands the y axis back to gravity, so the same body must now start to
  // fall.
  rb.setConstraints(engine::RigidbodyConstraints::None);
  Steps(10);
  EXPECT_LT(o.transform().position().y, 10.0f);
}

TEST_F(PhysicsTest, TransformMovesOfDynamicAndKinematicBodiesTeleportThem) {
  Object& o = Ball("Moved", {0, 10, 0}, 0.5f);
  auto& rb = *o.GetComponent<Rigidbody>();
  rb.setUseGravity(false);
  Steps(1);
  // The body has already been simulated at the old place, so this checks that a transform written
  // from outside wins over the body's own pose. With no gravity and no speed it must then stay
  // there.
  o.transform().setPosition({5, 5, 5});
  Steps(1);
  EXPECT_NEAR(glm::distance(o.transform().position(), Vector3(5, 5, 5)), 0.0f, 1e-4f);
  rb.setIsKinematic(true);
  // One step passes between the switch and the move, so the move below is made on a body that has
  // already been stepped as kinematic.
  Steps(1);
  o.transform().setPosition({6, 5, 5});
  Steps(1);
  EXPECT_NEAR(o.transform().position().x, 6.0f, 1e-5f);
}

TEST_F(PhysicsTest, ChildColliderBelongsToTheParentsBody) {
  Object& parent = Object::Create("Car");
  parent.transform().setPosition({0, 5, 0});
  auto& rb = parent.AddComponent<Rigidbody>();
  // The shell has a collider but no Rigidbody of its own, so its collider has to find the body on
  // its parent.
  Object& shell = Object::Create("Shell", &parent.transform());
  auto& box = shell.AddComponent<engine::BoxCollider>();
  Steps(1);
  EXPECT_EQ(box.attachedRigidbody(), &rb);
  // Disabling the body must let go of the child's collider as well, though the shell itself is not
  // touched.
  rb.setEnabled(false);
  Steps(1);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, CentreOfMassFollowsTheColliders) {
  Object& parent = Object::Create("Car");
  auto& rb = parent.AddComponent<Rigidbody>();
  rb.setUseGravity(false);
  // Two equal boxes at x -1 and 3 balance at (-1 + 3) / 2 = 1, away from the parent's origin.
  for (float x : {-1.0f, 3.0f}) {
    Object& part = Object::Create("Part", &parent.transform());
    part.transform().setLocalPosition({x, 0, 0});
    part.AddComponent<engine::BoxCollider>();
  }
  Steps(1);
  EXPECT_NEAR(rb.centerOfMass().x, 1.0f, 1e-4f);
  // A centre set by hand replaces the one worked out from the boxes, and moving it must not shift
  // the object itself, as the last check shows.
  rb.setCenterOfMass({0, -1, 0});
  Steps(1);
  EXPECT_NEAR(rb.centerOfMass().y, -1.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(parent.transform().position(), Vector3(0.0f)), 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, TemplateCopiesGetBodiesOfTheirOwn) {
  Object& original = Ball("Template", {0, 10, 0}, 0.5f, 3.0f);
  auto& rb = *original.GetComponent<Rigidbody>();
  rb.setDrag(0.5f);
  // The original is stepped before it is copied, so it already has a body in motion that the copy
  // must not share.
  Steps(5);
  Object& copy = Object::Instantiate(original, Vector3(10, 10, 0), engine::math::Identity());
  auto& copied = *copy.GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(copied.mass(), 3.0f);
  EXPECT_FLOAT_EQ(copied.drag(), 0.5f);
  EXPECT_NE(engine::PhysicsTesting::StateOf(copied), engine::PhysicsTesting::StateOf(rb));
  Steps(5);
  EXPECT_NEAR(copy.transform().position().x, 10.0f, 1e-4f);
  EXPECT_LT(copy.transform().position().y, 10.0f);
  // Both start at y 10, but the original has fallen for ten steps and the copy for five.
  EXPECT_LT(original.transform().position().y, copy.transform().position().y);
}

TEST_F(PhysicsTest, HingeLetsTheWheelTurnOnlyAboutItsAxis) {
  Object& wheel = Ball("Wheel", {0, 5, 0}, 0.5f);
  auto& rb = *wheel.GetComponent<Rigidbody>();
  rb.setMaxAngularVelocity(50.0f);
  auto& hinge = wheel.AddComponent<engine::HingeJoint>();
  hinge.setAxis({1, 0, 0});
  for (int i = 0; i < 50; ++i) {
    // The push is equal about all three axes, so whatever keeps y and z from turning is the hinge
    // and not the torque.
    rb.AddTorque({1, 1, 1});
    Steps(1);
  }
  // No connected body is set, so the hinge holds the wheel to its place in the world, against
  // gravity too.
  EXPECT_NEAR(wheel.transform().position().y, 5.0f, 0.01f);
  const Vector3 w = rb.angularVelocity();
  EXPECT_GT(w.x, 1.0f);
  EXPECT_LT(std::fabs(w.y) + std::fabs(w.z), 0.05f * w.x);
  EXPECT_GT(std::fabs(hinge.angle()), 1.0f);
}

TEST_F(PhysicsTest, JointBreaksWhenPulledHarderThanItsBreakForce) {
  Object& weight = Ball("Weight", {0, 5, 0}, 0.5f, 10.0f);
  // Read through a reference: a joint that breaks is destroyed with the frame.
  engine::Ref<engine::HingeJoint> joint = weight.AddComponent<engine::HingeJoint>();
  // Mass 10 times 9.81 is 98.1, nearly twice the force the joint can take, so the weight alone
  // breaks it.
  joint->breakForce = 50.0f;  // the weight pulls with about 98
  Steps(3);
  EXPECT_FALSE(joint) << "the joint should have broken and gone";
  Steps(20);
  EXPECT_LT(weight.transform().position().y, 4.5f);
  EXPECT_EQ(weight.GetComponent<engine::HingeJoint>(), nullptr);
}

TEST_F(PhysicsTest, SameInputsGiveTheSameMotion) {
  // Builds the scene from nothing on each call, so no state of the first run can reach the second.
  auto run = [this] {
    engine::World w;  // a world of its own, current while it lives
    std::vector<float> ys;
    Object& ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    ground.transform().setEulerAngles({0, 0, 10});
    Object& a = Ball("A", {0, 3, 0}, 0.5f);
    Object& b = Ball("B", {0.3f, 4.5f, 0.1f}, 0.5f);
    for (int i = 0; i < 100; ++i) {
      // Frames are run on the local world itself, the one holding the objects made above.
      w.Frame(kStep);
      // Two values go in per frame, A's height at even indices and B's x at odd ones. A hundred
      // frames give 200 values, so index 199 is B's last x.
      ys.push_back(a.transform().position().y);
      ys.push_back(b.transform().position().x);
    }
    return ys;
  };
  const auto first = run();
  const auto second = run();
  EXPECT_GT(first[199], 0.5f);  // B rolled down the tilted ground
  // The floats must be equal exactly, with no tolerance: a difference in any frame fails the test.
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace physics_test
