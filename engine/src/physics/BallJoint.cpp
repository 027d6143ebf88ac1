/*
 * Registers the joint component and reflects just the fields common to joints.
 */
#include "engine/physics/BallJoint.h"

#include "engine/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BallJoint);

void BallJoint::Reflect(FieldVisitor& v) { ReflectCommon(v); }

}  // namespace engine
