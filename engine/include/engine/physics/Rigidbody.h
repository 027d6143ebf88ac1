#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

namespace physics_detail {
struct StateAccess;
struct BodyState;
}
class PhysicsSystem;

// How AddForce and its relatives interpret their vector.
enum class ForceMode {
  Force,           // mass × distance / s², applied over the next physics step
  Acceleration,    // distance / s², applied over the next physics step, mass ignored
  Impulse,         // mass × distance / s, applied at once
  VelocityChange,  // distance / s, applied at once, mass ignored
};

// World axes a body may not move along or turn about; combine with |.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A simulated body. The colliders on its object and on children without a body of their
// own make up its shape; its centre of mass and inertia follow from them.
//
// Drag is applied once per physics step of length dt as v <- v / (1 + drag * dt), and the
// same for angular drag. A kinematic body is moved only by its transform and pushes
// dynamic bodies without being pushed back.
class Rigidbody : public Component {
  ENGINE_COMPONENT(Rigidbody)
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void setMass(float mass);
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  // Switching to dynamic starts the body from rest.
  void setIsKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  void setConstraints(RigidbodyConstraints constraints);
  // Largest angular speed in rad/s (7 unless set).
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float radiansPerSecond);
  // Centre of mass in the object's local space; computed from the colliders unless set.
  Vector3 centerOfMass() const;
  void setCenterOfMass(const Vector3& local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  // World-space velocity of the centre of mass and angular velocity in rad/s.
  Vector3 velocity() const;
  void setVelocity(const Vector3& v);
  Vector3 angularVelocity() const;
  void setAngularVelocity(const Vector3& w);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  friend struct physics_detail::StateAccess;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  float maxAngularVelocity_ = 7.0f;
  bool customCenterOfMass_ = false;
  Vector3 centerOfMass_{0.0f};

  // Velocities and forces kept here while the body has no simulation state yet.
  Vector3 pendingVelocity_{0.0f};
  Vector3 pendingAngularVelocity_{0.0f};
  Vector3 force_{0.0f};
  Vector3 torque_{0.0f};

  PhysicsSystem* system_ = nullptr;
  std::unique_ptr<physics_detail::BodyState> state_;
};

}  // namespace engine
