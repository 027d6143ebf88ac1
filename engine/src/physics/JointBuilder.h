#pragma once
#include <memory>

#include <btBulletDynamicsCommon.h>

namespace engine {
class Joint;
}

namespace engine::physics_detail {

// The Bullet constraint for a joint component between body a and body b (the world when
// b is null); inA and inB are the joint frame in each body's centre-of-mass frame.
std::unique_ptr<btTypedConstraint> BuildConstraint(const Joint& joint, btRigidBody& a, btRigidBody* b,
                                                   const btTransform& inA, const btTransform& inB);

// Re-applies a hinge's limits and motor to its constraint.
void ApplyHingeSettings(const Joint& joint, btTypedConstraint& constraint, float stepLength);

}  // namespace engine::physics_detail
