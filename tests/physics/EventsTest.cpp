/*
 * Moves colliders about, runs physics steps and compares the logged events, strings such as
 * "Volume enter Block", with the exact list expected. The trigger cases share a volume at the
 * origin and a kinematic block that is placed through its transform; the other cases build their
 * own ground, balls and boxes. The log only grows by itself, so a case clears it before the part
 * it wants to look at.
 */
#include <gtest/gtest.h>

#include <engine/physics/MeshCollider.h>
#include <engine/physics/Physics.h>

#include "physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Object;
using engine::Rigidbody;
using engine::Vector3;
using Events = std::vector<std::string>;

class TriggerTest : public PhysicsTest {
 protected:
  // A kinematic block that game code slides along x through a trigger volume at x = 0.
  void SetUp() override {
    Object& v = Box("Volume", {0, 0, 0}, {2, 2, 2});
    volume = v.GetComponent<engine::BoxCollider>();
    volume->setIsTrigger(true);
    Object& b = Box("Block", {-5, 0, 0}, {1, 1, 1});
    b.AddComponent<Rigidbody>().setIsKinematic(true);
    block = &b;
  }
  // Places the block and runs one step, so the events of the move are in the log on return. The
  // volume reaches from x = -1 to 1 and the block is 1 wide, so the two overlap while x is between
  // -1.5 and 1.5.
  void MoveTo(float x) {
    block->transform().setPosition({x, 0, 0});
    Steps(1);
  }
  // A plain pointer, unlike block: it must not be used once a case has destroyed the volume.
  engine::BoxCollider* volume = nullptr;
  engine::Ref<Object> block;  // reads empty once a case has destroyed it
};

TEST_F(TriggerTest, EnterAndExitReachBothObjectsOnce) {
  MoveTo(-3);
  EXPECT_TRUE(events.empty());
  MoveTo(0);
  EXPECT_EQ(events, (Events{"Volume enter Block", "Block enter Volume"}));
  events.clear();
  // The block now spans 0 to 1, still inside: moving within the volume must report nothing.
  MoveTo(0.5f);
  EXPECT_TRUE(events.empty());
  MoveTo(5);
  EXPECT_EQ(events, (Events{"Volume exit Block", "Block exit Volume"}));
}

TEST_F(TriggerTest, LeavingByDisableDestroyOrDeactivationStillExits) {
  struct Case {
    const char* name;
    void (*leave)(engine::BoxCollider&, Object& block);
    bool volumeHearsIt;
  };
  const Case cases[] = {
      {"disable", [](engine::BoxCollider& v, Object&) { v.setEnabled(false); }, true},
      {"deactivate", [](engine::BoxCollider& v, Object&) { v.gameObject().SetActive(false); }, true},
      {"destroy block", [](engine::BoxCollider&, Object& b) { Object::Destroy(b); }, true},
  };
  for (const Case& c : cases) {
    MoveTo(0);
    ASSERT_EQ(events.size(), 2u) << c.name;
    events.clear();
    // Leaving happens without any movement, so the exit has to come from the change of state
    // alone.
    c.leave(*volume, *block);
    Steps(1);
    ASSERT_EQ(events.size(), c.volumeHearsIt ? 2u : 1u) << c.name;
    EXPECT_EQ(events[0], "Volume exit Block") << c.name;
    // Back to the start for the next case.
    events.clear();
    // The case that destroys the block must stay last in the table, as no block is left to enter
    // again.
    if (!block) break;
    // Both ways of switching the volume off are undone, whichever was used. The block is moved out
    // before the next step runs, so that the next case begins with a real entry.
    volume->gameObject().SetActive(true);
    volume->setEnabled(true);
    MoveTo(-5);
    events.clear();
  }
}

// The exit must not wait for a physics step: a frame of zero length delivers it, and the steps
// after that must not deliver it again.
TEST_F(TriggerTest, DestroyedVolumeIsLeftAtOnce) {
  MoveTo(0);
  events.clear();
  Object::Destroy(volume->gameObject());
  Frames(1, 0.0f);  // the end of a frame without a physics step
  EXPECT_EQ(events, (Events{"Volume exit Block", "Block exit Volume"}));
  events.clear();
  Steps(2);
  EXPECT_TRUE(events.empty());
}

// Three steps with the volume disabled still give one pair of exits. Enabling it gives a new pair
// of enters although the block has not moved.
TEST_F(TriggerTest, DisabledVolumeIsLeftOnceAndEnteredAgainWhenEnabled) {
  MoveTo(0);
  events.clear();
  volume->setEnabled(false);
  Steps(3);
  EXPECT_EQ(events, (Events{"Volume exit Block", "Block exit Volume"}));
  events.clear();
  volume->setEnabled(true);
  Steps(1);
  EXPECT_EQ(events, (Events{"Volume enter Block", "Block enter Volume"}));
}

TEST_F(TriggerTest, IgnoredLayersMeetNothing) {
  block->setLayer(8);
  engine::Physics::IgnoreLayerCollision(0, 8);
  // Asked with the layers swapped: the setting belongs to the pair, not to an order.
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(8, 0));
  MoveTo(0);
  EXPECT_TRUE(events.empty());
  // The block already stands in the volume, so lifting the rule must be enough for the next step
  // to report the entry.
  engine::Physics::IgnoreLayerCollision(0, 8, false);
  Steps(1);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(TriggerTest, EventsOfOneStepComeInColliderOrder) {
  // Second fills the same space as Volume, yet no event between those two is expected: neither has
  // a rigidbody.
  Object& second = Box("Second", {0, 0, 0}, {2, 2, 2});
  second.GetComponent<engine::BoxCollider>()->setIsTrigger(true);
  MoveTo(0);
  // By pair, lower registration first: (Volume, Block), then (Block, Second).
  EXPECT_EQ(events, (Events{"Volume enter Block", "Block enter Volume", "Block enter Second", "Second enter Block"}));
  events.clear();
  // Both volumes are left in a single step, and the exits keep the pair order of the enters.
  MoveTo(5);
  EXPECT_EQ(events, (Events{"Volume exit Block", "Block exit Volume", "Block exit Second", "Second exit Block"}));
}

// The ball's underside starts 0.5 above the ground, which takes about 0.32 s or 16 steps to fall.
// The rest of the 60 steps it lies there, and the lasting contact must not be reported again.
TEST_F(PhysicsTest, ContactBeginsOnceWithItsPointsAndNormals) {
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  Object& ball = Ball("Ball", {0, 1, 0}, 0.5f);
  Steps(60);
  EXPECT_EQ(events, (Events{"Ground hit Ball", "Ball hit Ground"}));
  const auto& hits = ball.GetComponent<EventLog>()->hits;
  ASSERT_EQ(hits.size(), 1u);
  ASSERT_FALSE(hits[0].contacts.empty());
  const engine::ContactPoint& p = hits[0].contacts[0];
  EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
  EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
  EXPECT_EQ(hits[0].gameObject->name(), "Ground");
  EXPECT_EQ(hits[0].rigidbody, nullptr);
  // A fall of 0.5 ends at about sqrt(2 * 9.81 * 0.5) = 3.1 downwards, well past the limit of 1.
  EXPECT_LT(hits[0].relativeVelocity.y, -1.0f);  // it was falling onto the ground
}

TEST_F(PhysicsTest, StaticColliderMovedByGameCodeMovesInTheSimulation) {
  Object& ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  Object& ball = Ball("Ball", {0, 1, 0}, 0.5f);
  Steps(50);
  // The ball has come to rest by now and must start to fall again. The ground's top is now at -3,
  // so the ball's centre should settle at -3 + 0.5 = -2.5.
  ground.transform().setPosition({0, -3.5f, 0});
  Steps(100);
  EXPECT_NEAR(ball.transform().position().y, -2.5f, 0.03f);
}

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderOnItsLayers) {
  Object& near = Box("Near", {0, 0, 5}, {1, 1, 1});
  Box("Far", {0, 0, 10}, {1, 1, 1});
  Object& trigger = Box("Trigger", {0, 0, 2}, {1, 1, 1});
  trigger.GetComponent<engine::BoxCollider>()->setIsTrigger(true);
  const engine::Ray ray{{0, 0, 0}, {0, 0, 1}};
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(ray, 100.0f, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Trigger");
  // The last argument leaves triggers out, so the ray passes through the nearer box to Near, whose
  // front face is at 5 - 0.5 = 4.5.
  ASSERT_TRUE(engine::Physics::Raycast(ray, 100.0f, hit, engine::Physics::kDefaultRaycastLayers, false));
  EXPECT_EQ(hit.collider->gameObject().name(), "Near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  near.setLayer(5);
  // The mask has one bit per layer; clearing bit 5 hides Near and lets the ray reach Far.
  ASSERT_TRUE(engine::Physics::Raycast(ray, 100.0f, hit, ~(1 << 5), false));
  EXPECT_EQ(hit.collider->gameObject().name(), "Far");
  // Far's front face is at 9.5, just beyond a ray of length 9.
  EXPECT_FALSE(engine::Physics::Raycast(ray, 9.0f, hit, ~(1 << 5), false));
}

TEST_F(PhysicsTest, BallRollsAcrossATriangleMeshWithoutCatchingOnItsEdges) {
  // A long flat strip of many thin triangles: internal edges must not kick the ball.
  auto mesh = std::make_shared<engine::Mesh>();
  for (int i = 0; i <= 40; ++i) {
    mesh->positions.push_back({-1, 0, static_cast<float>(i)});
    mesh->positions.push_back({1, 0, static_cast<float>(i)});
  }
  // Row i holds vertices 2i and 2i + 1, and each square between two rows becomes two triangles
  // wound to face up: the first gives 0, 2, 1 and 1, 2, 3.
  for (uint32_t i = 0; i < 40; ++i) mesh->indices.insert(mesh->indices.end(), {2 * i, 2 * i + 2, 2 * i + 1, 2 * i + 1, 2 * i + 2, 2 * i + 3});
  Object& strip = Object::Create("Strip");
  strip.AddComponent<engine::MeshCollider>().setSharedMesh(mesh);
  Object& ball = Ball("Ball", {0, 0.5f, 1}, 0.5f);
  auto& rb = *ball.GetComponent<Rigidbody>();
  // Rolling at 7.14 with radius 0.5 needs about 14.3 rad/s, more than the default cap of 7.
  rb.setMaxAngularVelocity(100.0f);
  rb.setAngularDrag(0.0f);
  Steps(10);
  rb.setVelocity({0, 0, 10});
  float highest = 0.0f;
  // 150 steps are 3 s, so even at the full speed of 10 the ball gets no further than about z = 31
  // on a strip that ends at 40.
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    highest = std::max(highest, ball.transform().position().y);
  }
  // It slides until it rolls at 5/7 of its speed, then rolls on without loss.
  EXPECT_NEAR(rb.velocity().z, 10.0f * 5.0f / 7.0f, 0.1f);
  EXPECT_NEAR(rb.angularVelocity().x * 0.5f, rb.velocity().z, 0.05f);
  EXPECT_LT(highest, 0.501f);
}

}  // namespace
}  // namespace physics_test
