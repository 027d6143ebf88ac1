/*
 * Describes collision shapes and ties collider components to the physics system. Enabling a
 * collider adds it to the system and disabling removes it; the setters only store their value and
 * call ShapeChanged, which marks the simulation state for rebuilding. While the collider is
 * disabled there is no such state, and the stored values are used when it is made.
 */
#include "engine/physics/Collider.h"

#include "engine/Object.h"
#include "engine/physics/Rigidbody.h"
#include "physics/PhysicsRegistry.h"
#include "physics/PhysicsState.h"

namespace engine {

ColliderShape ColliderShape::Box(const Vector3& center, const Vector3& size) {
  ColliderShape s;
  s.kind = Kind::Box;
  s.center = center;
  s.size = size;
  return s;
}

ColliderShape ColliderShape::Sphere(const Vector3& center, float radius) {
  ColliderShape s;
  s.kind = Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

ColliderShape ColliderShape::Round(Kind kind, const Vector3& center, float radius, float height, int direction) {
  ColliderShape s = Sphere(center, radius);
  s.kind = kind;
  s.height = height;
  s.direction = direction;
  return s;
}

ColliderShape ColliderShape::Triangles(Kind kind, std::shared_ptr<Mesh> mesh) {
  ColliderShape s;
  s.kind = kind;
  s.mesh = std::move(mesh);
  return s;
}

Collider::Collider() = default;

Collider::~Collider() { PhysicsSystem::Registry::Forget(*this); }

void Collider::setIsTrigger(bool trigger) {
  // An unchanged value returns early, which spares a rebuild.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::setFriction(float friction) {
  friction_ = friction;
  ShapeChanged();
}

void Collider::setBounciness(float bounciness) {
  bounciness_ = bounciness;
  ShapeChanged();
}

void Collider::setAxisFriction(int localAxis, float friction) {
  // An axis other than 0, 1 or 2 becomes -1, which turns the per-axis friction off.
  frictionAxis_ = localAxis >= 0 && localAxis <= 2 ? localAxis : -1;
  axisFriction_ = friction < 0.0f ? 0.0f : friction;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  // In the simulation the answer is the body the physics system attached; outside it, the nearest
  // active body on this object or a parent.
  if (state_) return state_->body ? state_->body->owner : nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::OnEnable() { PhysicsSystem::Registry::Add(*this); }

void Collider::OnDisable() { PhysicsSystem::Registry::Remove(*this); }

void Collider::ShapeChanged() {
  PhysicsSystem::Registry::MarkDirty(*this);
}

void Collider::ReflectCommon(FieldVisitor& v) {
  Field(v, "isTrigger", isTrigger_);
  Field(v, "friction", friction_);
  Field(v, "bounciness", bounciness_);
  Field(v, "frictionAxis", frictionAxis_);
  Field(v, "axisFriction", axisFriction_);
}

}  // namespace engine
