/*
 * Checks collider shapes, the link between colliders and bodies, triggers, joints and friction per
 * axis. Shapes are probed by a ray straight after they are made, while the other tests run fixed
 * steps and then read positions, speeds or logged trigger events. Expected values follow from the
 * geometry, such as half sizes, radii and scale, so changing a size or a position in a scene means
 * working out its checks again. Cube and Rod are helpers for the shape cases.
 */
#include <gtest/gtest.h>

#include <engine/physics/BallJoint.h>
#include <engine/physics/CapsuleCollider.h>
#include <engine/physics/CylinderCollider.h>
#include <engine/physics/FixedJoint.h>
#include <engine/physics/MeshCollider.h>
#include <engine/physics/Physics.h>
#include <engine/platform/PhysicsSystem.h>
#include <engine/platform/PhysicsTesting.h>

#include "physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Object;
using engine::Rigidbody;
using engine::Vector3;

// Each bit of the vertex number picks a side: bit 0 for x, bit 1 for y, bit 2 for z. Vertex 5 is
// binary 101, so it lies at (half, -half, half).
std::shared_ptr<engine::Mesh> Cube(float half) {
  auto m = std::make_shared<engine::Mesh>();
  for (int i = 0; i < 8; ++i) m->positions.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
  // Twelve triangles, two for each face. The first six indices use vertices 0 to 3, which have bit
  // 2 clear, and so make the face at z = -half.
  m->indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  return m;
}

// Serves capsules and cylinders alike, as both have these three setters. Axis 2 is z.
template <class C>
void Rod(Object& o, float radius, float height, int axis) {
  auto& c = o.AddComponent<C>();
  c.setRadius(radius);
  c.setHeight(height);
  c.setDirection(axis);
}

// Each shape, scaled by its object, is hit by a ray where its surface is.
TEST_F(PhysicsTest, EveryShapeStandsWhereItsSizeAndScaleSay) {
  struct Case {
    const char* name;
    void (*make)(Object&);
    Vector3 scale;
    float surface;  // distance of the surface from the object's centre along -z
  };
  // Each surface is half the length or the radius, times the scale along z: a box 4 deep reaches
  // 2, or 1 at scale 0.5, and a radius of 0.75 at scale 2 reaches 1.5. The capsule's height of 3
  // includes its round ends, so it reaches 1.5 and not 2.
  const Case cases[] = {
      {"box", [](Object& o) { o.AddComponent<engine::BoxCollider>().setSize({2, 2, 4}); }, {1, 1, 1}, 2.0f},
      {"scaled box", [](Object& o) { o.AddComponent<engine::BoxCollider>().setSize({2, 2, 4}); }, {1, 1, 0.5f}, 1.0f},
      {"sphere", [](Object& o) { o.AddComponent<engine::SphereCollider>().setRadius(1.5f); }, {1, 1, 1}, 1.5f},
      {"offset sphere",
       [](Object& o) {
         // The centre is moved 1 towards the ray and the radius adds 1 more, which puts the
         // surface 2 from the object's own position.
         auto& s = o.AddComponent<engine::SphereCollider>();
         s.setRadius(1.0f);
         s.setCenter({0, 0, -1});
       },
       {1, 1, 1}, 2.0f},
      {"capsule along z", [](Object& o) { Rod<engine::CapsuleCollider>(o, 0.5f, 3.0f, 2); }, {1, 1, 1}, 1.5f},
      {"cylinder along z", [](Object& o) { Rod<engine::CylinderCollider>(o, 0.5f, 3.0f, 2); }, {1, 1, 1}, 1.5f},
      {"cylinder along y", [](Object& o) { o.AddComponent<engine::CylinderCollider>().setRadius(0.75f); }, {2, 1, 2},
       1.5f},
      {"convex mesh",
       [](Object& o) {
         auto& m = o.AddComponent<engine::MeshCollider>();
         m.setSharedMesh(Cube(1.0f));
         m.setConvex(true);
       },
       {1, 1, 1}, 1.0f},
      {"triangle mesh", [](Object& o) { o.AddComponent<engine::MeshCollider>().setSharedMesh(Cube(1.0f)); }, {3, 3, 3},
       3.0f},
  };
  for (const Case& c : cases) {
    Object& o = Object::Create(c.name);
    o.transform().setPosition({0, 0, 10});
    o.transform().setLocalScale(c.scale);
    c.make(o);
    engine::RaycastHit hit;
    // No step has run since the collider was added, so the query itself has to see the new shape
    // and its scale. For the scaled box the hit is expected at 10 - 1 = 9.
    ASSERT_TRUE(engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, 100.0f, hit)) << c.name;
    EXPECT_NEAR(hit.distance, 10.0f - c.surface, 0.05f) << c.name;
    EXPECT_EQ(&hit.collider->gameObject(), &o) << c.name;
    // All cases share one position, so a shape left behind could take the next ray.
    Object::Destroy(o);
    Steps(1);
  }
}

TEST_F(PhysicsTest, AddingABodyToAStaticObjectMakesItFall) {
  Object& crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
  auto& box = *crate.GetComponent<engine::BoxCollider>();
  Steps(5);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  EXPECT_FLOAT_EQ(crate.transform().position().y, 5.0f);
  // The collider was there first and static; the new body must take it over, which the checks
  // below see as the attached body and as a fall.
  auto& rb = crate.AddComponent<Rigidbody>();
  rb.setMass(500.0f);
  Steps(25);
  EXPECT_EQ(box.attachedRigidbody(), &rb);
  EXPECT_LT(crate.transform().position().y, 4.0f);
}

TEST_F(PhysicsTest, TriggerOnAMovingBodyGoesWithIt) {
  Object& volume = Box("Volume", {0, 0, 10}, {2, 2, 2});
  volume.GetComponent<engine::BoxCollider>()->setIsTrigger(true);
  Object& carrier = Object::Create("Carrier");
  auto& rb = carrier.AddComponent<Rigidbody>();
  rb.setUseGravity(false);
  Object& sensor = Object::Create("Sensor", &carrier.transform());
  sensor.AddComponent<engine::SphereCollider>().setIsTrigger(true);
  Log(sensor);
  rb.setVelocity({0, 0, 10});
  // Stops at the first event, so the carrier's position is read close to the moment of contact.
  // The limit of 100 steps ends the loop if no event comes.
  for (int i = 0; i < 100 && events.empty(); ++i) Steps(1);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0], "Volume enter Sensor");
  // The volume's near face is at 10 - 1 = 9 and the sensor reaches 0.5 ahead of the carrier, so
  // they meet at z 8.5. The tolerance leaves room for the distance covered between steps.
  EXPECT_NEAR(carrier.transform().position().z, 8.5f, 0.3f);
}

TEST_F(PhysicsTest, BallAndFixedJointsHoldTheirAnchors) {
  Object& anchor = Ball("Anchor", {0, 10, 0}, 0.5f);
  // A kinematic anchor stays put, so it carries both joints without falling or being pulled along.
  anchor.GetComponent<Rigidbody>()->setIsKinematic(true);
  Object& swing = Ball("Swing", {2, 10, 0}, 0.5f);
  auto& ball = swing.AddComponent<engine::BallJoint>();
  ball.connectedBody = anchor.GetComponent<Rigidbody>();
  // Given in the swing's own space: 2 + (-2) = 0, so the pivot lies at (0, 10, 0).
  ball.anchor = {-2, 0, 0};  // at the anchor's centre
  Object& welded = Ball("Welded", {0, 8, 0}, 0.5f);
  welded.AddComponent<engine::FixedJoint>().connectedBody = anchor.GetComponent<Rigidbody>();
  Steps(100);
  // The swing hangs below the pivot, still 2 away; the welded ball has not moved.
  EXPECT_NEAR(glm::distance(swing.transform().position(), Vector3(0, 10, 0)), 2.0f, 0.05f);
  // The welded ball sits straight below the pivot. Two balls of radius 0.5 touch when 1 apart,
  // which puts the swing at 10 - 2 * 0.875 = 8.25, still under this bound.
  EXPECT_LT(swing.transform().position().y, 8.5f);
  EXPECT_NEAR(glm::distance(welded.transform().position(), Vector3(0, 8, 0)), 0.0f, 0.05f);
}

TEST_F(PhysicsTest, AxisFrictionLetsAWheelSlideAlongItsAxle) {
  Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  Object& grippy = Ball("Grippy", {-3, 0.5f, 0}, 0.5f);
  Object& slippy = Ball("Slippy", {3, 0.5f, 0}, 0.5f);
  // Takes friction away along the ball's local x only. With rotation frozen below, local x stays
  // world x for the whole slide.
  slippy.GetComponent<engine::SphereCollider>()->setAxisFriction(0, 0.0f);
  for (Object* o : {&grippy, &slippy}) {
    auto& rb = *o->GetComponent<Rigidbody>();
    rb.setConstraints(engine::RigidbodyConstraints::FreezeRotation);  // skids, never rolls
    rb.setVelocity({3, 0, 3});
  }
  Steps(75);
  // Both balls start at 3 along x and z. The first must lose both, the second only z, which shows
  // that friction is weighed per axis.
  const Vector3 g = grippy.GetComponent<Rigidbody>()->velocity(), s = slippy.GetComponent<Rigidbody>()->velocity();
  EXPECT_LT(glm::length(g), 0.05f);
  EXPECT_GT(s.x, 2.9f);  // no friction across x
  EXPECT_LT(s.z, 1.0f);  // full friction along z
}

TEST_F(PhysicsTest, ColliderCopiesCarrySettingsOnly) {
  Object& original = Box("Original", {0, 5, 0}, {1, 2, 3});
  auto& box = *original.GetComponent<engine::BoxCollider>();
  box.setIsTrigger(true);
  box.setAxisFriction(2, 0.1f);
  Steps(1);
  Object& copy = Object::Instantiate(original);
  auto& copied = *copy.GetComponent<engine::BoxCollider>();
  EXPECT_EQ(copied.size(), Vector3(1, 2, 3));
  EXPECT_TRUE(copied.isTrigger());
  EXPECT_EQ(copied.frictionAxis(), 2);
  // Settings are copied, but the physics state and the id must differ, or the two colliders would
  // stand for one shape.
  EXPECT_NE(engine::PhysicsTesting::StateOf(copied), engine::PhysicsTesting::StateOf(box));
  EXPECT_NE(copied.colliderId(), box.colliderId());
}

}  // namespace
}  // namespace physics_test
