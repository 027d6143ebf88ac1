/*
 * Registers FixedJoint, which reflects only the settings common to joints.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(FixedJoint);

void FixedJoint::Reflect(FieldVisitor& v) { ReflectCommon(v); }

}  // namespace engine
