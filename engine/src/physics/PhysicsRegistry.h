#pragma once
#include "engine/platform/PhysicsSystem.h"

namespace engine {

// Bodies, colliders and joints join their world's physics system when enabled, leave it
// when disabled (Remove) and are dropped without events when destroyed (Forget). A changed
// setting is applied before the next step or query (MarkDirty).
struct PhysicsSystem::Registry {
  static void Add(Rigidbody& body);
  static void Remove(Rigidbody& body);
  static void Forget(Rigidbody& body);
  static void Add(Collider& collider);
  static void Remove(Collider& collider);
  static void Forget(Collider& collider);
  static void Add(Joint& joint);
  static void Forget(Joint& joint);
  static void MarkDirty(Rigidbody& body);
  static void MarkDirty(Collider& collider);
  static void MarkDirty(Joint& joint);
};

}  // namespace engine
