#include "engine/physics/Joint.h"

#include "engine/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "physics/PhysicsState.h"

namespace engine {

Joint::Joint() = default;

Joint::Joint(const Joint& other)
    : Component(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      breakForce(other.breakForce),
      enableCollision(other.enableCollision) {}

Joint::~Joint() {
  if (system_) system_->Forget(*this);
}

void Joint::OnEnable() {
  if (!broken_) PhysicsSystem::Of(World::Current()).Add(*this);
}

void Joint::OnDisable() {
  if (system_) system_->Remove(*this);
}

void Joint::ReflectCommon(FieldVisitor& v) {
  Field(v, "connectedBody", connectedBody);
  Field(v, "anchor", anchor);
  Field(v, "breakForce", breakForce);
  Field(v, "enableCollision", enableCollision);
  SettingsChanged();
}

void Joint::SettingsChanged() {
  if (system_) system_->MarkDirty(*this);
}

}  // namespace engine
