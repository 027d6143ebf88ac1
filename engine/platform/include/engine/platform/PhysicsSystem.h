#pragma once
#include <cstdint>
#include <memory>

#include "engine/Math.h"
#include "engine/System.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class World;
struct RaycastHit;

// Steps the rigid-body simulation once per fixed step and delivers the trigger and contact
// events of that step: trigger enters, then trigger exits, then contact begins, each group
// ordered by the colliders' registration order. A world gets one when its first body,
// collider or query needs it.
class PhysicsSystem : public System {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  // The world's physics system, added when it has none.
  static PhysicsSystem& Of(World& world);

  // Sub-steps per fixed step (forces and drag act on the whole step; 1 unless set).
  int substeps() const;
  void setSubsteps(int n);
  // Constraint solver passes per sub-step (6 unless set).
  int solverIterations() const;
  void setSolverIterations(int n);

  Vector3 gravity() const;
  void setGravity(const Vector3& g);
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask, bool hitTriggers);

  void FixedStep(float dt) override;
  void OnComponentDestroyed(Component& component) override;

  struct Stats {
    int bodies = 0;
    int staticColliders = 0;
    int triggers = 0;
    int joints = 0;
    int contactPairs = 0;
  };
  Stats stats() const;

  // How the physics components sign in and out; defined in the engine's sources.
  struct Registry;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
