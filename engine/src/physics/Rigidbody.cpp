/*
 * Keeps a body's settings and routes motion calls either to its Bullet body or to stored values.
 * While a Bullet body exists, velocities are read from it and written to it; without one they live
 * in the pending fields. Setting changes are not pushed to Bullet here: they mark the component
 * dirty in the registry or flag its shape as dirty. Continuous forces and torques add up in force_
 * and torque_, while impulses and velocity changes act at once.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "physics/BulletMath.h"
#include "physics/PhysicsRegistry.h"
#include "physics/PhysicsState.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody);

using physics_detail::ToBt;
using physics_detail::ToGlm;

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() { PhysicsSystem::Registry::Forget(*this); }

void Rigidbody::Reflect(FieldVisitor& v) {
  Field(v, "mass", mass_);
  Field(v, "drag", drag_);
  Field(v, "angularDrag", angularDrag_);
  Field(v, "useGravity", useGravity_);
  Field(v, "isKinematic", isKinematic_);
  Field(v, "constraints", constraints_);
  Field(v, "maxAngularVelocity", maxAngularVelocity_);
  Field(v, "customCenterOfMass", customCenterOfMass_);
  Field(v, "centerOfMass", centerOfMass_);
  // Loading writes the fields directly, past the setters, so the dirty mark they would have left
  // is made here.
  if (v.writes()) PhysicsSystem::Registry::MarkDirty(*this);
}

void Rigidbody::OnEnable() { PhysicsSystem::Registry::Add(*this); }
void Rigidbody::OnDisable() { PhysicsSystem::Registry::Remove(*this); }

namespace {
// Null both when there is no state and when the state holds no body yet; callers take either as
// "use the stored values".
btRigidBody* Body(const std::unique_ptr<physics_detail::BodyState>& s) { return s ? s->rb.get() : nullptr; }
}  // namespace

// Settings kept by Bullet are applied before the next step; drag is read from here.
#define RAILRUN_SETTING(setter, member)            \
  void Rigidbody::setter(decltype(member) value) { \
    if (member == value) return;                   \
    member = value;                                \
    PhysicsSystem::Registry::MarkDirty(*this);     \
  }
// Assigning the value already held returns before MarkDirty, so repeating a setting causes no
// rework.
RAILRUN_SETTING(setMass, mass_)
RAILRUN_SETTING(setUseGravity, useGravity_)
RAILRUN_SETTING(setIsKinematic, isKinematic_)
RAILRUN_SETTING(setConstraints, constraints_)
#undef RAILRUN_SETTING

void Rigidbody::setDrag(float drag) { drag_ = drag < 0.0f ? 0.0f : drag; }
void Rigidbody::setAngularDrag(float drag) { angularDrag_ = drag < 0.0f ? 0.0f : drag; }

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
  maxAngularVelocity_ = radiansPerSecond < 0.0f ? 0.0f : radiansPerSecond;
}

Vector3 Rigidbody::centerOfMass() const {
  // A custom centre wins even with a live body. Otherwise the body's offset is used, and before a
  // body exists the stored value, which is zero after a reset.
  if (customCenterOfMass_ || !state_ || !state_->rb) return centerOfMass_;
  return ToGlm(state_->comOffset.getOrigin());
}

void Rigidbody::setCenterOfMass(const Vector3& local) {
  customCenterOfMass_ = true;
  centerOfMass_ = local;
  // The centre of mass is part of how the shape sits on the body, so it raises the shape flag
  // instead of calling MarkDirty.
  if (state_) state_->shapeDirty = true;
}

void Rigidbody::ResetCenterOfMass() {
  customCenterOfMass_ = false;
  centerOfMass_ = Vector3(0.0f);
  if (state_) state_->shapeDirty = true;
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (btRigidBody* rb = Body(state_)) return ToGlm(rb->getCenterOfMassPosition());
  return transform().TransformPoint(centerOfMass());
}

Vector3 Rigidbody::velocity() const {
  if (btRigidBody* rb = Body(state_)) return ToGlm(rb->getLinearVelocity());
  return pendingVelocity_;
}

void Rigidbody::setVelocity(const Vector3& v) {
  if (btRigidBody* rb = Body(state_)) {
    if (isKinematic_) return;
    // The factor multiplies per axis: with (1, 0, 1), a velocity of (3, 5, 2) becomes (3, 0, 2),
    // so a locked axis stays still.
    rb->setLinearVelocity(ToBt(v) * rb->getLinearFactor());
    // A sleeping body would hold the new velocity without moving.
    rb->activate(true);
  } else {
    pendingVelocity_ = v;
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (btRigidBody* rb = Body(state_)) return ToGlm(rb->getAngularVelocity());
  return pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
  if (btRigidBody* rb = Body(state_)) {
    if (isKinematic_) return;
    rb->setAngularVelocity(ToBt(w) * rb->getAngularFactor());
    rb->activate(true);
  } else {
    pendingAngularVelocity_ = w;
  }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force: force_ += force; break;
    // Stored as a force, so mass is multiplied in: an acceleration of 3 on mass 2 adds 6.
    case ForceMode::Acceleration: force_ += force * mass_; break;
    // An impulse of 8 on mass 4 adds 2 to the velocity. A mass of zero or less counts as 1, which
    // avoids dividing by zero. Going through setVelocity also applies the axis factor and wakes
    // the body.
    case ForceMode::Impulse: setVelocity(velocity() + force / (mass_ > 0.0f ? mass_ : 1.0f)); break;
    case ForceMode::VelocityChange: setVelocity(velocity() + force); break;
  }
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
  AddForce(transform().rotation() * localForce, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force: torque_ += torque; break;
    case ForceMode::Acceleration: {
      // Angular acceleration: scale by the inertia about each principal axis.
      btRigidBody* rb = Body(state_);
      // Bullet keeps the inverse inertia, so it is inverted back to turn the acceleration into a
      // torque. Without a body there is no tensor and mass takes its place.
      torque_ += rb ? ToGlm(rb->getInvInertiaTensorWorld().inverse() * ToBt(torque)) : torque * mass_;
      break;
    }
    case ForceMode::Impulse:
      if (btRigidBody* rb = Body(state_)) {
        rb->applyTorqueImpulse(ToBt(torque));
        rb->activate(true);
      } else {
        pendingAngularVelocity_ += torque / (mass_ > 0.0f ? mass_ : 1.0f);
      }
      break;
    case ForceMode::VelocityChange: setAngularVelocity(angularVelocity() + torque); break;
  }
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
  AddTorque(transform().rotation() * localTorque, mode);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* rb = Body(state_);
  // No body means not sleeping; a body that is merely about to sleep does not count either.
  return rb && rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  btRigidBody* rb = Body(state_);
  if (!rb || isKinematic_) return;
  // Cleared before sleeping so that a later wake-up does not resume the old motion.
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* rb = Body(state_); rb && !isKinematic_) rb->activate(true);
}

}  // namespace engine
