/*
 * Builds boxes and balls, steps their world at a fixed pace and records what they hear. The
 * objects made by Box and Ball write to one shared events list, so its order is the order of the
 * calls across objects, while the details of contacts stay in the hits of the object that heard
 * them.
 */
#pragma once
#include <string>
#include <vector>

#include <engine/Object.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/Collision.h>
#include <engine/physics/Rigidbody.h>
#include <engine/physics/SphereCollider.h>

#include "support/WorldFixture.h"

namespace physics_test {

// Writes down every trigger and contact event its object hears, in order.
class EventLog : public engine::Component {
  ENGINE_COMPONENT(EventLog)
 public:
  // Not owned, and must outlive the component. While it is null no text is written, but hits still
  // fills.
  std::vector<std::string>* out = nullptr;
  std::vector<engine::Collision> hits;
  void OnTriggerEnter(engine::Collider& other) override { Note("enter", other); }
  void OnTriggerExit(engine::Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(const engine::Collision& c) override {
    hits.push_back(c);
    Note("hit", *c.collider);
  }

 private:
  // The listener's name comes first: "Ball hit Ground" was heard by Ball.
  void Note(const char* what, engine::Collider& other) {
    if (out) out->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
};

// A world stepped one physics step (0.02 s) per frame.
class PhysicsTest : public testing_support::WorldTest {
 protected:
  static constexpr float kStep = 0.02f;
  void Steps(int n) { Frames(n, kStep); }

  // Gives no rigidbody, so the box is static until a test adds one. The size is the full extent,
  // not half of it.
  engine::Object& Box(const std::string& name, const engine::Vector3& pos, const engine::Vector3& size) {
    engine::Object& o = engine::Object::Create(name);
    o.transform().setPosition(pos);
    o.AddComponent<engine::BoxCollider>().setSize(size);
    Log(o);
    return o;
  }
  engine::Object& Ball(const std::string& name, const engine::Vector3& pos, float radius, float mass = 1.0f) {
    engine::Object& o = engine::Object::Create(name);
    o.transform().setPosition(pos);
    o.AddComponent<engine::SphereCollider>().setRadius(radius);
    o.AddComponent<engine::Rigidbody>().setMass(mass);
    Log(o);
    return o;
  }
  EventLog& Log(engine::Object& o) {
    auto& log = o.AddComponent<EventLog>();
    log.out = &events;
    return log;
  }
  std::vector<std::string> events;
};

}  // namespace physics_test
