#pragma once
// Simulation state behind the physics components; only the physics system touches it.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/Math.h"
#include "physics/ShapeData.h"

namespace engine {
class Collider;
class Joint;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

struct BodyState;
struct ColliderState;

// What a Bullet collision object stands for (its user pointer).
struct Unit {
  enum class Kind { Static, Trigger, Body };
  Kind kind = Kind::Static;
  ColliderState* collider = nullptr;  // static and trigger units
  BodyState* body = nullptr;          // body units, and triggers moving with a body
  int layer = 0;
};

struct ColliderState {
  ColliderState(Collider& c, Transform& t) : owner(&c), transform(&t) {}
  Collider* owner;
  Transform* transform;  // the owner's, kept at hand for the per-step checks
  BodyState* body = nullptr;  // the body this collider moves with, if any
  ShapeData shape;
  Vector3 builtScale{0.0f};
  uint64_t builtMeshVersion = 0;
  const void* builtMesh = nullptr;
  bool builtConcave = false;
  bool needsBuild = true;
  // Static and trigger colliders: a collision object of their own.
  std::unique_ptr<btCollisionObject> object;
  Unit unit;
  bool inWorld = false;
  // Body parts: place in the body's compound shape.
  int childIndex = -1;
  btTransform localPose = btTransform::getIdentity();  // relative to the body's object
  uint64_t version = ~uint64_t{0};
};

struct BodyState {
  BodyState(Rigidbody& b, Transform& t) : owner(&b), transform(&t) {}
  Rigidbody* owner;
  Transform* transform;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::vector<ColliderState*> parts;     // solid colliders, in compound order
  btTransform comOffset = btTransform::getIdentity();  // centre-of-mass frame in the object's frame
  btVector3 localInertia{1, 1, 1};
  Unit unit;
  int depth = 0;
  uint64_t version = ~uint64_t{0};
  bool shapeDirty = true;
  bool settingsDirty = true;
  bool inWorld = false;
  bool kinematicBuilt = false;
  bool movedByTransform = false;
  bool written = false;  // its pose went to its transform after the last step
  // Velocities as the last step began: a contact's impact speed, before the solver took it away.
  btVector3 stepStartVelocity{0, 0, 0};
  btVector3 stepStartAngular{0, 0, 0};
};

struct JointState {
  explicit JointState(Joint& j) : owner(&j) {}
  Joint* owner;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyState* a = nullptr;
  BodyState* b = nullptr;  // null: joined to the world
  // Frames in each object's own space, fixed when the joint is first made.
  bool framesKnown = false;
  btTransform frameA = btTransform::getIdentity();
  btTransform frameB = btTransform::getIdentity();
  bool dirty = true;
};

}  // namespace engine::physics_detail

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

// The simulation state behind a component: null until the physics system has taken it in.
struct StateAccess {
  static BodyState* Of(const Rigidbody& body) { return body.state_.get(); }
  static ColliderState* Of(const Collider& collider) { return collider.state_.get(); }
  static JointState* Of(const Joint& joint) { return joint.state_.get(); }
};

template <class T>
auto* StateOf(const T& component) {
  return StateAccess::Of(component);
}

}  // namespace engine::physics_detail
