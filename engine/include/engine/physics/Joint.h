#pragma once
#include <limits>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;
namespace physics_detail {
struct StateAccess;
struct JointState;
}

// Ties the rigid body on this object to connectedBody (or to the world when that is empty).
// The joint takes its frame from where the two bodies stand when it is first made. A joint
// whose reaction force goes over breakForce breaks: it stops acting and is destroyed.
class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  Ref<Rigidbody> connectedBody;
  // Pivot in this object's local space.
  Vector3 anchor{0.0f};
  float breakForce = std::numeric_limits<float>::infinity();
  // Whether the two joined bodies still collide with each other.
  bool enableCollision = false;

  bool broken() const { return broken_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void ReflectCommon(FieldVisitor& v);
  // Subclasses call this when a setting changes; the joint is rebuilt before the next step.
  void SettingsChanged();
  template <class T>
  void Set(T& member, const T& value) {
    member = value;
    SettingsChanged();
  }

 private:
  friend class PhysicsSystem;
  friend struct physics_detail::StateAccess;
  bool broken_ = false;
  PhysicsSystem* system_ = nullptr;
  std::unique_ptr<physics_detail::JointState> state_;
};

}  // namespace engine
