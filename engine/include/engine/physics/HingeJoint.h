#pragma once
#include "engine/Reflect.h"
#include "engine/physics/Joint.h"

namespace engine {

// Angle range of a hinge in degrees.
struct JointLimits {
  float min = 0.0f;
  float max = 0.0f;
  ENGINE_RECORD(("min", min), ("max", max))
};

// Drives a hinge towards targetVelocity (degrees per second) with at most force.
struct JointMotor {
  float targetVelocity = 0.0f;
  float force = 0.0f;
  ENGINE_RECORD(("targetVelocity", targetVelocity), ("force", force))
};

// Lets the two bodies turn about one axis (local to this object) through the anchor.
class HingeJoint : public Joint {
  ENGINE_COMPONENT(HingeJoint)
 public:
  Vector3 axis() const { return axis_; }
  void setAxis(const Vector3& a) { Set(axis_, a); }
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool use) { Set(useLimits_, use); }
  JointLimits limits() const { return limits_; }
  void setLimits(const JointLimits& l) { Set(limits_, l); }
  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool use) { Set(useMotor_, use); }
  JointMotor motor() const { return motor_; }
  void setMotor(const JointMotor& m) { Set(motor_, m); }

  // Current angle in degrees from the pose at which the joint was made.
  float angle() const;

  void Reflect(FieldVisitor& v) override;

 private:
  Vector3 axis_{1.0f, 0.0f, 0.0f};
  bool useLimits_ = false;
  JointLimits limits_;
  bool useMotor_ = false;
  JointMotor motor_;
};

}  // namespace engine
