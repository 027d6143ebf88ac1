/*
 * Brings joints in and out of the physics system and marks them for rebuilding when a setting is
 * written.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/Rigidbody.h"
#include "physics/PhysicsRegistry.h"
#include "physics/PhysicsState.h"

namespace engine {

Joint::Joint() = default;

Joint::~Joint() { PhysicsSystem::Registry::Forget(*this); }

void Joint::OnEnable() {
  // broken_ is set when the joint snaps, so enabling it again does not put it back.
  if (!broken_) PhysicsSystem::Registry::Add(*this);
}

// A disabled joint keeps nothing: enabled again, it takes its frames anew.
void Joint::OnDisable() { PhysicsSystem::Registry::Forget(*this); }

void Joint::ReflectCommon(FieldVisitor& v) {
  Field(v, "connectedBody", connectedBody);
  Field(v, "anchor", anchor);
  Field(v, "breakForce", breakForce);
  Field(v, "enableCollision", enableCollision);
  if (v.writes()) SettingsChanged();
}

void Joint::SettingsChanged() {
  PhysicsSystem::Registry::MarkDirty(*this);
}

}  // namespace engine
