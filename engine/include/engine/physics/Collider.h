#pragma once
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Mesh;
class PhysicsSystem;
class Rigidbody;
namespace physics_detail {
struct StateAccess;
struct ColliderState;
}

// The geometry a collider stands for, in its object's local space (before scale).
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Cylinder, ConvexMesh, TriangleMesh };
  Kind kind = Kind::Box;
  Vector3 center{0.0f};
  Vector3 size{1.0f};    // box: full extents
  float radius = 0.5f;   // sphere, capsule, cylinder
  float height = 2.0f;   // capsule (end to end), cylinder
  int direction = 1;     // capsule, cylinder: 0 x, 1 y, 2 z
  std::shared_ptr<Mesh> mesh;

  static ColliderShape Box(const Vector3& center, const Vector3& size);
  static ColliderShape Sphere(const Vector3& center, float radius);
  // A capsule or cylinder.
  static ColliderShape Round(Kind kind, const Vector3& center, float radius, float height, int direction);
  // A convex or triangle mesh.
  static ColliderShape Triangles(Kind kind, std::shared_ptr<Mesh> mesh);
};

// A solid shape or trigger volume. A collider whose object and parents carry no enabled
// rigid body is static. Enabling, disabling, deactivating or destroying it takes effect
// at once; a trigger being left that way reports the exit after the next physics step.
// Two colliders meet only when their layers are not set to ignore each other: a collider's
// layer is its object's, or for one that moves with a body, the body's object's.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  // Surface values for contacts; the two colliders' values are multiplied.
  float friction() const { return friction_; }
  void setFriction(float friction);
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness);
  // Friction across one of the collider's own axes (0 x, 1 y, 2 z) where it differs from
  // friction(): a wheel grips along its rolling direction but slips along its axle. Acts on
  // static colliders and on a body's only solid collider; an axis of -1 means none.
  int frictionAxis() const { return frictionAxis_; }
  float axisFriction() const { return axisFriction_; }
  void setAxisFriction(int localAxis, float friction);

  // The enabled rigid body this collider moves with, or null when it is static.
  Rigidbody* attachedRigidbody() const;
  // Registration order; events between pairs of colliders are delivered in this order.
  uint64_t colliderId() const { return id_; }

  virtual ColliderShape shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Subclasses call this when their geometry changes.
  void ShapeChanged();
  template <class T>
  void SetShapeValue(T& member, const T& value) {
    member = value;
    ShapeChanged();
  }
  void ReflectCommon(FieldVisitor& v);

 private:
  friend class PhysicsSystem;
  friend struct physics_detail::StateAccess;

  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;
  int frictionAxis_ = -1;
  float axisFriction_ = 0.0f;
  uint64_t id_ = 0;
  PhysicsSystem* system_ = nullptr;
  std::unique_ptr<physics_detail::ColliderState> state_;
};

}  // namespace engine
