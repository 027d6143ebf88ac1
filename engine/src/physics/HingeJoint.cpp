/*
 * Registers the hinge joint, exchanges its settings and reads its angle back from Bullet.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/ComponentRegistry.h"
#include "physics/PhysicsState.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(HingeJoint);

float HingeJoint::angle() const {
  const auto* s = physics_detail::StateOf(*this);
  // Without a live constraint, as while the joint waits for its bodies, the angle reads 0 degrees.
  if (!s || !s->constraint) return 0.0f;
  return static_cast<btHingeConstraint&>(*s->constraint).getHingeAngle() * math::kRad2Deg;
}

void HingeJoint::Reflect(FieldVisitor& v) {
  ReflectCommon(v);
  Field(v, "axis", axis_);
  Field(v, "useLimits", useLimits_);
  Field(v, "limits", limits_);
  Field(v, "useMotor", useMotor_);
  Field(v, "motor", motor_);
  if (v.writes()) SettingsChanged();
}

}  // namespace engine
