/*
 * Turns a joint component into the matching Bullet constraint, and applies a hinge's limits and
 * motor to a constraint that must have been built here from that same HingeJoint.
 */
#include "physics/JointBuilder.h"

#include "engine/physics/BallJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "physics/BulletMath.h"

namespace engine::physics_detail {

namespace {

// Turns a frame so that its z axis (Bullet's hinge axis) lies along `axis` of the original frame.
btTransform AlongAxis(const btTransform& frame, const Vector3& axis) {
  btVector3 z(0, 0, 1);
  btVector3 a = ToBt(axis);
  // A zero axis cannot be normalised, so it falls back to x.
  if (a.length2() < 1e-12f) a = btVector3(1, 0, 0);
  a.normalize();
  btQuaternion turn = shortestArcQuatNormalize2(z, a);
  return frame * btTransform(turn);
}

}  // namespace

std::unique_ptr<btTypedConstraint> BuildConstraint(const Joint& joint, btRigidBody& a, btRigidBody* b,
                                                   const btTransform& inA, const btTransform& inB) {
  // Bullet's shared fixed body stands in for the world.
  btRigidBody& other = b ? *b : btTypedConstraint::getFixedBody();
  if (const auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
    auto c = std::make_unique<btHingeConstraint>(a, other, AlongAxis(inA, hinge->axis()), AlongAxis(inB, hinge->axis()));
    return c;
  }
  if (dynamic_cast<const FixedJoint*>(&joint)) return std::make_unique<btFixedConstraint>(a, other, inA, inB);
  if (dynamic_cast<const BallJoint*>(&joint))
    return std::make_unique<btPoint2PointConstraint>(a, other, inA.getOrigin(), inB.getOrigin());
  // The caller must expect null for a joint type not handled above.
  return nullptr;
}

void ApplyHingeSettings(const Joint& joint, btTypedConstraint& constraint, float stepLength) {
  const auto* hinge = dynamic_cast<const HingeJoint*>(&joint);
  if (!hinge) return;
  auto& c = static_cast<btHingeConstraint&>(constraint);
  if (hinge->useLimits())
    c.setLimit(hinge->limits().min * math::kDeg2Rad, hinge->limits().max * math::kDeg2Rad);
  else
    c.setLimit(1.0f, -1.0f);  // lower above upper: free
  // Bullet takes the motor's greatest impulse per step, not a force: force 10 over a step of 0.01
  // gives 0.1.
  c.enableAngularMotor(hinge->useMotor(), hinge->motor().targetVelocity * math::kDeg2Rad,
                       hinge->motor().force * stepLength);
}

}  // namespace engine::physics_detail
