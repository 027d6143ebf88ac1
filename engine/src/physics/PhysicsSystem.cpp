/*
 * Runs a world's physics on Bullet: it mirrors bodies, colliders and joints into Bullet objects,
 * steps them, writes the poses back to the transforms and reports triggers and contacts. The
 * Registry functions mostly keep lists and set dirty flags; Sync turns those into Bullet objects
 * at the start of FixedStep and Raycast, colliders first, then bodies, then joints, because each
 * stage builds on the one before. Transform versions tell moves by game code from the simulation's
 * own writes. Events go out at the end of a step, when poses are written and pair lists are up to
 * date, because handlers may change the world.
 */
#include "engine/platform/PhysicsSystem.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "WorldHooks.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "physics/BulletMath.h"
#include "physics/JointBuilder.h"
#include "physics/PhysicsRegistry.h"
#include "physics/PhysicsState.h"

namespace engine {

using namespace physics_detail;

namespace {

// Collision groups: what meets what before layers are consulted.
constexpr int kStatic = 1, kDynamic = 2, kKinematic = 4, kStaticTrigger = 8, kBodyTrigger = 16;
// Filter tests both objects' masks, so a pair has to be allowed from both sides; adding a group to
// one mask alone changes nothing. Still geometry leaves out kStatic, kKinematic and
// kStaticTrigger, so it spends no time on things that cannot be pushed or that never move.
constexpr int kMaskStatic = kDynamic | kBodyTrigger;
constexpr int kMaskDynamic = kStatic | kDynamic | kKinematic | kStaticTrigger | kBodyTrigger;
constexpr int kMaskKinematic = kDynamic | kStaticTrigger | kBodyTrigger;
constexpr int kMaskStaticTrigger = kDynamic | kKinematic | kBodyTrigger;
constexpr int kMaskBodyTrigger = kMaskDynamic;

// A trigger overlap begins at touching; a contact begins within a millimetre. Both last
// while Bullet keeps contact points for the pair, so resting contacts do not flicker.
constexpr float kTriggerEnterDistance = 0.0f;
constexpr float kContactEnterDistance = 0.001f;
// Sleeping thresholds kept low: only bodies that have all but stopped fall asleep.
constexpr float kSleepLinear = 0.05f, kSleepAngular = 0.05f;
// Raycast clamps to this length, so an infinite maxDistance still gives Bullet a finite end point.
constexpr float kMaxRayDistance = 1e5f;
// Six solver passes a step: the trains' joints hold well with them at little cost.
constexpr int kSolverIterations = 6;

// A sphere touching a triangle of a mesh touches the triangle's plane at the foot of the
// sphere's centre, as long as that foot is near the point found on the triangle. Bullet
// would otherwise report the nearest point of a neighbouring triangle's edge (or of the next
// mesh's first edge), which sits ahead of a rolling wheel and pushes it back.
bool ContactOnFace(btManifoldPoint& cp, const btCollisionObjectWrapper& sphereWrap, bool sphereIsA,
                   const btCollisionObjectWrapper& meshWrap) {
  // The casts rely on ContactAdded having checked the shape types: one triangle on the mesh side
  // and a sphere on the other.
  const auto& tri = *static_cast<const btTriangleShape*>(meshWrap.getCollisionShape());
  const btTransform& t = meshWrap.getWorldTransform();
  const btVector3 v0 = t * tri.m_vertices1[0], v1 = t * tri.m_vertices1[1], v2 = t * tri.m_vertices1[2];
  btVector3 n = (v1 - v0).cross(v2 - v0);
  // A triangle squashed to a line or point has no usable normal; the caller then falls back to the
  // edge adjustment.
  if (n.length2() < 1e-12f) return false;
  n.normalize();
  const btScalar r = static_cast<const btSphereShape*>(sphereWrap.getCollisionShape())->getRadius();
  const btVector3 centre = sphereWrap.getWorldTransform().getOrigin();
  btScalar height = n.dot(centre - v0);
  // The normal is turned towards the sphere, so both faces of a triangle work and height is never
  // negative.
  if (height < 0) {
    n = -n;
    height = -height;
  }
  const btVector3 foot = centre - n * height;
  const btVector3& found = sphereIsA ? cp.m_positionWorldOnB : cp.m_positionWorldOnA;
  // The limit is half a radius, compared as squares: a sphere of radius 0.4 accepts a foot up to
  // 0.2 from the found point. Further off, the sphere really rests on an edge or corner and the
  // plane would be the wrong answer.
  if ((foot - found).length2() > 0.25f * r * r) return false;
  const btVector3 onSphere = centre - n * r;
  // Negative means overlap: radius 0.5 with the centre 0.48 above the plane gives -0.02.
  cp.m_distance1 = height - r;
  // Bullet wants the normal to point from B to A. n points from the triangle to the sphere, so it
  // fits as it is only when the sphere is A.
  cp.m_normalWorldOnB = sphereIsA ? n : -n;
  cp.m_positionWorldOnA = sphereIsA ? onSphere : foot;
  cp.m_positionWorldOnB = sphereIsA ? foot : onSphere;
  const btCollisionObject* a = sphereIsA ? sphereWrap.getCollisionObject() : meshWrap.getCollisionObject();
  const btCollisionObject* b = sphereIsA ? meshWrap.getCollisionObject() : sphereWrap.getCollisionObject();
  // Bullet works out a kept contact's world points again from these local ones, so they must match
  // the moved world points. They are relative to the collision objects, not to the wrappers, whose
  // transform can be that of a child shape.
  cp.m_localPointA = a->getWorldTransform().invXform(cp.m_positionWorldOnA);
  cp.m_localPointB = b->getWorldTransform().invXform(cp.m_positionWorldOnB);
  return true;
}

// Corrects a new contact against a mesh triangle before the solver sees it. Spheres get the plane
// of the triangle when ContactOnFace accepts it; other shapes, and spheres it turns down, go
// through Bullet's edge adjustment, which takes the mesh's wrapper first together with that mesh's
// own part and triangle index.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int partId0, int index0,
                  const btCollisionObjectWrapper* w1, int partId1, int index1) {
  // Only triangle meshes ask for this callback.
  const bool meshIsB = w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
  const bool meshIsA = w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
  // With no triangle, or one on both sides, there is no single mesh side to correct against, so
  // the contact stays as Bullet made it.
  if (meshIsA == meshIsB) return true;
  const btCollisionObjectWrapper& other = meshIsB ? *w0 : *w1;
  if (other.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
      ContactOnFace(cp, other, meshIsB, meshIsB ? *w1 : *w0))
    return true;
  // Other shapes: smooth the normal across the mesh's internal edges.
  if (meshIsB)
    btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
  else
    btAdjustInternalEdgeContacts(cp, w0, w1, partId0, index0);
  return true;
}

// Null for a missing object or one without a user pointer, so callers test the result before use.
Unit* UnitOf(const btCollisionObject* obj) { return obj ? static_cast<Unit*>(obj->getUserPointer()) : nullptr; }

// The collider of a unit that a contact point or ray hit refers to.
Collider* ColliderOf(const Unit& u, int childIndex) {
  // Static and trigger units have a collider of their own; only a body needs the index to tell its
  // parts apart.
  if (u.kind != Unit::Kind::Body) return u.collider ? u.collider->owner : nullptr;
  const BodyState& b = *u.body;
  // A single part may be used without a compound, and then the index says nothing about it, so it
  // is ignored.
  if (b.parts.size() == 1) return b.parts[0]->owner;
  if (childIndex < 0 || static_cast<size_t>(childIndex) >= b.parts.size()) return nullptr;
  return b.parts[static_cast<size_t>(childIndex)]->owner;
}

btTransform ObjectPose(Transform& t) {
  // Callers read version() after this call, not before, so the number they store belongs to the
  // cleaned matrix.
  t.localToWorldMatrix();  // cleans the chain so that later moves bump the version again
  return Pose(t.position(), t.rotation());
}

// Pose of `t` relative to `frame` (both world poses without scale).
btTransform Relative(const btTransform& frame, const btTransform& t) { return frame.inverse() * t; }

// A collider's surface values on the collision object it makes up (alone).
void ApplySurface(btCollisionObject& o, const Collider& c) {
  o.setFriction(c.friction());
  o.setRestitution(c.bounciness());
  btVector3 scale(1, 1, 1);
  // Bullet multiplies friction by this scale per axis: friction 0.8 and axis friction 0.2 give
  // 0.25, and 0.8 * 0.25 is 0.2 again. Zero friction is left out, since it would divide by zero,
  // and an axis of -1 leaves the scale at one.
  if (c.frictionAxis() >= 0 && c.friction() > 0.0f) scale[c.frictionAxis()] = c.axisFriction() / c.friction();
  o.setAnisotropicFriction(scale, btCollisionObject::CF_ANISOTROPIC_FRICTION);
}

// Tells real moves from rounding: positions may differ by about 1e-5 and still count as the same.
// The dot product is taken without its sign because q and -q are the same rotation.
bool SamePose(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
         std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-6f;
}

class StepWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  // Opens up Bullet's protected single step, which moves the world by exactly h. It bypasses
  // stepSimulation and its own time keeping, so FixedStep has to apply gravity and clear the
  // forces itself.
  void Substep(btScalar h) { internalSingleStepSimulation(h); }
};

struct PairKey {
  uint64_t a = 0, b = 0;  // collider ids, a < b
  // Compares a first, then b, which is the order the pair lists are sorted and searched in.
  auto operator<=>(const PairKey&) const = default;
};

// The raw pointers hold because a collider's pairs are taken out of the lists, by DropPairs or
// ForgetPairs, when it leaves the simulation.
struct Pair {
  PairKey key;
  Collider* ca = nullptr;
  Collider* cb = nullptr;
};

// One contact point between two colliders, from a manifold of the last step.
struct ContactTouch {
  PairKey key;
  uint32_t order;  // place in Bullet's manifold list, to keep sorting deterministic
  Collider* ca;
  Collider* cb;
  const btManifoldPoint* point;
  // Remembers which side was Bullet's body 0, since a and b are ordered by id; MakeCollision needs
  // it to turn the normal the right way.
  bool aIsBody0;
  bool trigger;
};

struct StepEvent {
  enum class Kind { TriggerEnter, TriggerExit, ContactBegin };
  Kind kind;
  // The Refs show whether a collider still lives when the event is delivered; the raw pointers
  // below serve the calls and the sorting.
  Ref<Collider> a, b;
  Collider* rawA;
  Collider* rawB;
  // Who is to be told is settled when the event is made, so a later change of parent or body does
  // not redirect it.
  Ref<Object> targetsA[2];
  Ref<Object> targetsB[2];
  // A run of entries in Impl::touches, filled in for enters and begins and read only to describe a
  // contact.
  size_t firstTouch = 0, touchCount = 0;
};

// The objects that hear about a collider's events: its own and its body's.
void TargetsOf(Collider& c, Ref<Object> (&out)[2]) {
  out[0] = &c.gameObject();
  out[1] = nullptr;
  // The second slot stays empty when the body sits on the collider's own object, which would
  // otherwise hear the event twice.
  if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject()) out[1] = &rb->gameObject();
}

}  // namespace

struct PhysicsSystem::Impl {
  struct Filter : btOverlapFilterCallback {
    const Impl* impl = nullptr;
    // Decides whether two overlapping objects become a pair at all. Bullet asks when an overlap
    // starts and then keeps the pair, so a later change of layer or ignore table has no effect
    // until the pair is made anew; ResetAllPairs and ApplySettings see to that by taking objects
    // out and adding them back.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
          !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
      const Unit* u0 = UnitOf(static_cast<btCollisionObject*>(p0->m_clientObject));
      const Unit* u1 = UnitOf(static_cast<btCollisionObject*>(p1->m_clientObject));
      if (!u0 || !u1) return false;
      if (u0->body && u0->body == u1->body) return false;  // a body's own trigger
      return !impl->Ignores(u0->layer, u1->layer);
    }
  };

  Impl() {
    filter.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Bullet then refreshes the bounds of active objects only. Whatever is moved by hand while
    // asleep or static needs updateSingleAabb, which SyncCollider and SyncBody call.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(gravity));
    world.getSolverInfo().m_numIterations = kSolverIterations;
    // A global of Bullet shared by all its worlds; each Impl sets the same function, so several
    // worlds can live side by side.
    gContactAddedCallback = &ContactAdded;
  }
  ~Impl() {
    // Constraints go before the bodies they refer to, and both loops run backwards because removal
    // shrinks the array. The objects themselves are owned by the component states, not by the
    // Bullet world.
    for (int i = world.getNumConstraints() - 1; i >= 0; --i) world.removeConstraint(world.getConstraint(i));
    auto& objects = world.getCollisionObjectArray();
    for (int i = objects.size() - 1; i >= 0; --i) world.removeCollisionObject(objects[i]);
  }

  // Bullet's default pools hold 4096 contact manifolds and algorithms, over 3 MB touched up
  // front; those beyond a smaller pool come from the heap, as Bullet allows by default.
  static btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }

  // Row l0 holds one bit for each layer: with layers 2 and 5 ignored, row 2 has bit 5 set and row
  // 5 has bit 2. The & 31 keeps index and shift within the table.
  bool Ignores(int l0, int l1) const { return (ignore[static_cast<size_t>(l0 & 31)] >> (l1 & 31)) & 1u; }

  // The world keeps pointers to the four members before it, so they must be declared first: they
  // are then built before it and destroyed after it.
  btDefaultCollisionConfiguration config{SmallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  StepWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;

  int substeps = 1;
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  std::array<uint32_t, 32> ignore{};
  bool filterChanged = false;
  uint64_t nextColliderId = 1;
  // The length of the latest step; it serves a Raycast's Sync and the joints' impulse limits, with
  // this value until the first step has run.
  float lastDt = 0.02f;

  std::vector<Rigidbody*> bodies;
  std::vector<BodyState*> writeOrder;
  bool writeOrderDirty = true;
  std::vector<Collider*> colliders;
  std::vector<Joint*> joints;
  bool topologyDirty = false;  // a body came or went: colliders may belong elsewhere now
  bool wakeAll = false;        // static geometry changed under possibly sleeping bodies

  // Contains searches these lists by halving, so they have to stay sorted.
  std::vector<Pair> triggerPairs, contactPairs;  // sorted by key
  // An exit caused by a collider leaving between steps. Its listeners are stored here because,
  // once the collider is detached, its body can no longer be found through it.
  struct PendingExit {
    Pair pair;
    Ref<Collider> a, b;
    Ref<Object> targetsA[2], targetsB[2];
  };
  std::vector<PendingExit> pendingExits;
  std::vector<ContactTouch> touches;

  // ---- building ----------------------------------------------------------------

  static Rigidbody* FindBody(const Collider& c) {
    // Searches the collider's own object first, then its parents. A body outside the simulation
    // has no state and is passed over, so the collider goes to a body further up or stands still
    // on its own.
    for (const Transform* t = &c.transform(); t; t = t->parent())
      for (const auto& comp : t->gameObject().components())
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && StateOf(*rb) && !rb->destroyed()) return rb;
    return nullptr;
  }

  // Takes the collider's own object out of the world but keeps it for reuse. Bodies may be asleep
  // on top of it, so they are woken at the end of the next Sync to notice that it is gone.
  void RemoveObject(ColliderState& s) {
    if (s.inWorld) world.removeCollisionObject(s.object.get());
    s.inWorld = false;
    wakeAll = true;
  }

  // Takes the collider out of whatever it is part of now.
  void Detach(ColliderState& s) {
    RemoveObject(s);
    if (s.body) {
      std::erase(s.body->parts, &s);
      // The body still has this collider in its shape until RebuildBody gathers the parts again.
      s.body->shapeDirty = true;
    }
    s.body = nullptr;
    s.childIndex = -1;
  }

  // Settles only which body the collider belongs to; the shape follows in BuildCollider. A change
  // of owner forces a rebuild because the shape itself depends on it: triangles are allowed only
  // away from bodies.
  void Attach(ColliderState& s) {
    Rigidbody* rb = FindBody(*s.owner);
    BodyState* target = rb ? StateOf(*rb) : nullptr;
    if (target == s.body && !s.needsBuild) return;
    Detach(s);
    s.body = target;
    s.needsBuild = true;
  }

  void BuildCollider(ColliderState& s) {
    Collider& c = *s.owner;
    const ColliderShape spec = c.shape();
    const Vector3 scale = c.transform().lossyScale();
    const bool concaveAllowed = s.body == nullptr;
    if (!concaveAllowed && spec.kind == ColliderShape::Kind::TriangleMesh && !s.builtConcave)
      Log::Warning("MeshCollider on '" + c.gameObject().name() +
                   "' moves with a rigid body; its convex hull is used instead of its triangles");
    // The object points at the old shape, so it leaves the world before that shape is replaced.
    RemoveObject(s);
    s.shape = BuildShape(spec, scale, concaveAllowed);
    s.builtScale = glm::abs(scale);
    s.builtMesh = spec.mesh.get();
    s.builtMeshVersion = spec.mesh ? spec.mesh->version : 0;
    // True when a triangle mesh had to be built as its hull. The check above reads it, so that
    // later rebuilds on a body do not repeat the warning.
    s.builtConcave = spec.kind == ColliderShape::Kind::TriangleMesh && !concaveAllowed;
    s.needsBuild = false;
    s.unit.collider = &s;
    s.unit.body = s.body;
    s.unit.layer = (s.body ? s.body->owner->gameObject() : c.gameObject()).layer();
    const btTransform pose = ObjectPose(c.transform());
    s.version = c.transform().version();
    // A solid collider on a body gets no object of its own. It records its pose relative to the
    // body, shape offset included, and marks the body, whose RebuildBody runs later in the same
    // Sync and puts the shape in.
    if (s.body && !c.isTrigger()) {
      s.unit.kind = Unit::Kind::Body;
      s.localPose = Relative(ObjectPose(s.body->owner->transform()), pose) * btTransform(btMatrix3x3::getIdentity(), s.shape.offset);
      s.body->shapeDirty = true;
      if (std::find(s.body->parts.begin(), s.body->parts.end(), &s) == s.body->parts.end()) s.body->parts.push_back(&s);
      return;
    }
    // Nothing to collide with: the collider stays out of the world until a change asks for another
    // build.
    if (!s.shape) return;
    s.unit.kind = c.isTrigger() ? Unit::Kind::Trigger : Unit::Kind::Static;
    if (!s.object) s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape.shape.get());
    o.setWorldTransform(pose * btTransform(btMatrix3x3::getIdentity(), s.shape.offset));
    o.setUserPointer(&s.unit);
    ApplySurface(o, c);
    // These values fit a still, solid collider; the trigger branches replace them. Triggers take
    // part in detection but push nothing, and one on a body gets its own group so that it also
    // meets still geometry, which a still trigger does not.
    int flags = 0, group = kStatic, mask = kMaskStatic;
    if (c.isTrigger()) {
      flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      if (s.body) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        group = kBodyTrigger;
        mask = kMaskBodyTrigger;
      } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        group = kStaticTrigger;
        mask = kMaskStaticTrigger;
      }
    } else {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
      // Makes Bullet call ContactAdded for contacts with this mesh; without the flag, wheels would
      // catch on inner triangle edges.
      if (s.shape.concave) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    }
    o.setCollisionFlags(flags);
    // Still geometry is only looked at when it moves; a trigger on a body follows it every step.
    o.forceActivationState(s.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world.addCollisionObject(&o, group, mask);
    s.inWorld = true;
    wakeAll = true;
  }

  // Brings one collider up to date as cheaply as it can. With transform and mesh versions
  // unchanged it stops at once; after a move it checks in turn for a new body, a changed mesh or
  // scale, which need a new shape, and otherwise only passes on the new pose.
  void SyncCollider(ColliderState& s) {
    Collider& c = *s.owner;
    Transform& t = *s.transform;
    if (!s.needsBuild) {
      if (t.version() == s.version && (!s.builtMesh || static_cast<const Mesh*>(s.builtMesh)->version == s.builtMeshVersion))
        return;
      t.localToWorldMatrix();
      // Moved by its parents or game code: it may have been re-parented onto another body.
      Rigidbody* rb = FindBody(c);
      if ((rb ? StateOf(*rb) : nullptr) != s.body) Attach(s);
      const bool meshChanged = s.builtMesh && static_cast<const Mesh*>(s.builtMesh)->version != s.builtMeshVersion;
      const Vector3 scale = glm::abs(t.lossyScale());
      // Bullet's shape has the scale built in, so a change above 1e-5 on some axis means building
      // it again.
      if (meshChanged || glm::any(glm::greaterThan(glm::abs(scale - s.builtScale), Vector3(1e-5f)))) s.needsBuild = true;
    }
    if (s.needsBuild) {
      BuildCollider(s);
      return;
    }
    const btTransform pose = ObjectPose(t);
    s.version = t.version();
    if (s.unit.kind == Unit::Kind::Body) {
      const btTransform local = Relative(ObjectPose(*s.body->transform), pose) *
                                btTransform(btMatrix3x3::getIdentity(), s.shape.offset);
      // When a body moves with its colliders, their poses relative to it stay the same, so the
      // costly rebuild is skipped; only a part shifted against its body gets through.
      if (!SamePose(local, s.localPose)) {
        s.localPose = local;
        s.body->shapeDirty = true;
      }
      return;
    }
    if (s.inWorld) {
      s.object->setWorldTransform(pose * btTransform(btMatrix3x3::getIdentity(), s.shape.offset));
      // The object may be asleep, in which case Bullet would not refresh its bounds and would go
      // on finding it in the old place.
      world.updateSingleAabb(s.object.get());
      // Sleeping bodies may have rested on it. A trigger riding on a body moves with it all the
      // time and must not keep the whole world awake.
      if (!s.body) wakeAll = true;
    }
  }

  // Bullet fixes group and mask when a body is added, so kinematicBuilt remembers which kind was
  // used and ApplySettings adds the body again when that changes.
  void AddBodyToWorld(BodyState& s) {
    const bool kinematic = s.owner->isKinematic();
    world.addRigidBody(s.rb.get(), kinematic ? kKinematic : kDynamic, kinematic ? kMaskKinematic : kMaskDynamic);
    s.inWorld = true;
    s.kinematicBuilt = kinematic;
  }

  void RemoveBodyFromWorld(BodyState& s) {
    if (s.inWorld) world.removeRigidBody(s.rb.get());
    s.inWorld = false;
  }

  // Puts a body's solid colliders together into one Bullet shape and places the body by its centre
  // of mass. The btRigidBody is made once and kept; shape, inertia and pose are replaced, while
  // the velocities are carried over. Settings and joints are marked dirty because both depend on
  // the new inertia and centre of mass.
  void RebuildBody(BodyState& s) {
    Rigidbody& b = *s.owner;
    std::vector<ColliderState*> parts;
    for (Collider* c : colliders)
      if (ColliderState* cs = StateOf(*c); cs->body == &s && cs->unit.kind == Unit::Kind::Body && cs->shape)
        parts.push_back(cs);
    // Gathered afresh rather than patched, so a collider that turned into a trigger or lost its
    // shape drops out here.
    s.parts = parts;
    const bool wasIn = s.inWorld;
    btVector3 v(0, 0, 0), w(0, 0, 0);
    if (s.rb) {
      v = s.rb->getLinearVelocity();
      w = s.rb->getAngularVelocity();
    } else {
      // On the first build the speed comes from the component, where Registry::Remove also stores
      // it, so a body disabled and enabled again goes on at its old speed.
      v = ToBt(b.pendingVelocity_);
      w = ToBt(b.pendingAngularVelocity_);
    }
    // The body is out of the world while its shape changes, so no pair or contact made with the
    // old shape is left.
    RemoveBodyFromWorld(s);
    btCollisionShape* shape = nullptr;
    s.compound.reset();
    // A body without solid colliders still moves and can carry joints; it gets an empty shape and
    // a unit inertia.
    if (parts.empty()) {
      if (!s.empty) s.empty = std::make_unique<btEmptyShape>();
      shape = s.empty.get();
      s.comOffset = btTransform(btMatrix3x3::getIdentity(), ToBt(b.centerOfMass_));
      s.localInertia = btVector3(1, 1, 1);
    } else if (parts.size() == 1 && !b.customCenterOfMass_) {
      // One solid shape: the body frame is the shape's own frame.
      shape = parts[0]->shape.shape.get();
      s.comOffset = parts[0]->localPose;
      // Worked out for a mass of 1; ApplySettings multiplies by the real mass, so a change of mass
      // needs no rebuild.
      shape->calculateLocalInertia(1.0f, s.localInertia);
      parts[0]->childIndex = 0;
    } else {
      // A temporary compound in the object's own frame, used only to find the centre of mass and
      // the principal axes. Bullet keeps inertia as three values along the body's axes, so the
      // body frame has to follow those axes.
      btCompoundShape placed(false, static_cast<int>(parts.size()));
      std::vector<btScalar> masses;
      float total = 0.0f;
      for (ColliderState* p : parts) total += p->shape.volume;
      for (ColliderState* p : parts) {
        placed.addChildShape(p->localPose, p->shape.shape.get());
        // Mass is shared by volume: volumes 3 and 1 give 0.75 and 0.25. The shares add up to 1,
        // which keeps the inertia per unit of mass; with no volume at all, each part gets the
        // same.
        masses.push_back(total > 0.0f ? p->shape.volume / total : 1.0f / static_cast<float>(parts.size()));
      }
      btTransform principal;
      placed.calculatePrincipalAxisTransform(masses.data(), principal, s.localInertia);
      // A centre set by the game moves only the origin; axes and inertia stay those found from the
      // parts.
      if (b.customCenterOfMass_) principal.setOrigin(ToBt(b.centerOfMass_));
      s.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
      for (size_t i = 0; i < parts.size(); ++i) {
        // The parts are placed again relative to the centre of mass. Their order has to match
        // s.parts, since ColliderOf uses the child index to look up the collider.
        s.compound->addChildShape(principal.inverse() * parts[i]->localPose, parts[i]->shape.shape.get());
        parts[i]->childIndex = static_cast<int>(i);
      }
      s.comOffset = principal;
      shape = s.compound.get();
    }
    // Bullet takes an inertia of zero as an axis that cannot turn, so each one is kept just above
    // it.
    s.localInertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f));
    if (!s.rb) {
      // The mass of 1 is a placeholder that ApplySettings replaces in the same Sync. There is no
      // motion state, because WriteBack reads the poses directly.
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, s.localInertia);
      info.m_linearSleepingThreshold = kSleepLinear;
      info.m_angularSleepingThreshold = kSleepAngular;
      s.rb = std::make_unique<btRigidBody>(info);
      // No gyroscopic torque: a spinning wheel keeps its axle only through its joint.
      s.rb->setFlags(s.rb->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
      s.rb->setUserPointer(&s.unit);
      s.unit.kind = Unit::Kind::Body;
      s.unit.body = &s;
    } else {
      s.rb->setCollisionShape(shape);
    }
    Transform& t = b.transform();
    // Bullet's pose is that of the centre of mass: object pose times comOffset. WriteBack undoes
    // this with the inverse.
    s.rb->setWorldTransform(ObjectPose(t) * s.comOffset);
    s.rb->setInterpolationWorldTransform(s.rb->getWorldTransform());
    s.version = t.version();
    s.rb->setLinearVelocity(v);
    s.rb->setAngularVelocity(w);
    if (parts.empty()) {
      // Even with an empty shape the body is told to push nothing; the other branch takes the flag
      // back once it has parts.
      s.rb->setCollisionFlags(s.rb->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
      s.rb->setCollisionFlags(s.rb->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
      if (!s.compound) {
        ApplySurface(*s.rb, *parts[0]->owner);
      } else {
        // Colliders gathered into one shape: their surface values are averaged, the same all round.
        float friction = 0.0f, bounce = 0.0f;
        for (ColliderState* p : parts) {
          friction += p->owner->friction();
          bounce += p->owner->bounciness();
        }
        s.rb->setFriction(friction / static_cast<float>(parts.size()));
        s.rb->setRestitution(bounce / static_cast<float>(parts.size()));
        s.rb->setAnisotropicFriction(btVector3(1, 1, 1));
      }
    }
    s.depth = 0;
    // Counts the parents above the body, so that WriteBack can sort parents before children.
    for (const Transform* p = t.parent(); p; p = p->parent()) ++s.depth;
    writeOrderDirty = true;
    s.shapeDirty = false;
    s.settingsDirty = true;
    (void)wasIn;
    AddBodyToWorld(s);
    // The joint frames are relative to the centre of mass, which may have moved, so SyncJoint
    // makes these constraints again.
    for (Joint* j : joints)
      if (JointState* js = StateOf(*j); js->a == &s || js->b == &s) js->dirty = true;
  }

  // Carries the component's settings over to the Bullet body. The order counts: mass comes before
  // gravity, because Bullet stores gravity as a force made from the mass, and the axis factors
  // come before the velocities they are multiplied into.
  void ApplySettings(BodyState& s) {
    Rigidbody& b = *s.owner;
    btRigidBody& rb = *s.rb;
    const bool kinematic = b.isKinematic();
    int flags = rb.getCollisionFlags();
    if (kinematic) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      rb.setCollisionFlags(flags);
      rb.setMassProps(0.0f, btVector3(0, 0, 0));
      rb.setLinearVelocity(btVector3(0, 0, 0));
      rb.setAngularVelocity(btVector3(0, 0, 0));
      // Bullet skips pairs in which both sides are inactive, so a kinematic body is kept from
      // falling asleep.
      rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      const bool wasKinematic = (flags & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
      rb.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      // Bullet reads a mass of zero as an immovable body, hence the small lower limit.
      const float mass = std::max(b.mass(), 1e-6f);
      rb.setMassProps(mass, s.localInertia * mass);
      if (wasKinematic) {
        // A body let go starts from rest.
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        // Forced, because an ordinary activate does not take a body out of DISABLE_DEACTIVATION,
        // and it would never sleep again.
        rb.forceActivationState(ACTIVE_TAG);
      }
      rb.activate(true);
    }
    rb.updateInertiaTensor();
    if (b.useGravity())
      rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
      rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(b.useGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
    // Drag is applied in ApplyDragAndForces; damping in Bullet as well would count it twice.
    rb.setDamping(0.0f, 0.0f);
    const RigidbodyConstraints c = b.constraints();
    rb.setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                 HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                 HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    rb.setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                  HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                  HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    // Frozen axes hold still from now on, whatever speed the body had along them.
    rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
    rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
    const int layer = b.gameObject().layer();
    // Layer and group enter into pairs only when they are made. Adding the body again drops the
    // old pairs and puts the new values to Filter.
    if (kinematic != s.kinematicBuilt || layer != s.unit.layer) {
      s.unit.layer = layer;
      for (ColliderState* p : s.parts) p->unit.layer = layer;
      RemoveBodyFromWorld(s);
      AddBodyToWorld(s);
    }
    s.settingsDirty = false;
  }

  // Brings one body up to date: shape first, since rebuilding marks the settings dirty, then
  // settings, then a pose changed by game code. WriteBack stores the versions of its own writes,
  // so a different version here means that someone else moved the object or one of its parents.
  void SyncBody(BodyState& s, float dt) {
    Rigidbody& b = *s.owner;
    if (s.shapeDirty) RebuildBody(s);
    // A layer change does not mark the body, so it is noticed by comparing.
    if (!s.settingsDirty && b.gameObject().layer() != s.unit.layer) s.settingsDirty = true;
    if (s.settingsDirty) ApplySettings(s);
    Transform& t = *s.transform;
    btRigidBody& rb = *s.rb;
    if (t.version() != s.version) {
      const btTransform pose = ObjectPose(t) * s.comOffset;
      s.version = t.version();
      if (b.isKinematic()) {
        // Moved by game code: it sweeps at the speed that takes it there in one step.
        btVector3 v, w;
        // A move of 0.1 with dt 0.02 gives a speed of 5, which lets contacts push other bodies
        // along. A dynamic body is simply put in place and keeps the velocity it had.
        btTransformUtil::calculateVelocity(rb.getWorldTransform(), pose, dt, v, w);
        rb.setLinearVelocity(v);
        rb.setAngularVelocity(w);
        s.movedByTransform = true;
      }
      rb.setWorldTransform(pose);
      rb.setInterpolationWorldTransform(pose);
      rb.activate(true);
      if (s.inWorld) world.updateSingleAabb(&rb);
    } else if (s.movedByTransform) {
      // The transform has stood still since the last Sync, so the speed made up for the earlier
      // move is taken back; otherwise the body would go on pushing whatever it touches.
      rb.setLinearVelocity(btVector3(0, 0, 0));
      rb.setAngularVelocity(btVector3(0, 0, 0));
      s.movedByTransform = false;
    }
  }

  // Makes Bullet match the components before a step or a ray. Colliders mark bodies for rebuilding
  // and bodies mark joints, so the three loops must keep this order for a change to arrive in one
  // pass.
  void Sync(float dt) {
    if (filterChanged) ResetAllPairs();
    // Kept in a local because the flag is cleared next, while the joints further down still need
    // to know that their bodies may have changed.
    const bool bodiesChanged = topologyDirty;
    if (topologyDirty) {
      topologyDirty = false;
      for (Collider* c : colliders) Attach(*StateOf(*c));
    }
    for (Collider* c : colliders) SyncCollider(*StateOf(*c));
    for (Rigidbody* b : bodies) SyncBody(*StateOf(*b), dt);
    for (Joint* j : joints) SyncJoint(*j, bodiesChanged);
    if (wakeAll) {
      wakeAll = false;
      // Done last, when SyncBody has given each body its Bullet object.
      for (Rigidbody* b : bodies)
        if (!b->isKinematic()) StateOf(*b)->rb->activate(true);
    }
  }

  // Applies a changed ignore table. Existing pairs were accepted under the old one, so they are
  // dropped, and each object is taken out and added again to have its overlaps found and filtered
  // anew.
  void ResetAllPairs() {
    filterChanged = false;
    auto& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
      if (btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle())
        world.getPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    for (Collider* c : colliders) {
      ColliderState& s = *StateOf(*c);
      if (s.inWorld) {
        // Read before the removal, which destroys the proxy that holds them.
        const int group = s.object->getBroadphaseHandle()->m_collisionFilterGroup;
        const int mask = s.object->getBroadphaseHandle()->m_collisionFilterMask;
        world.removeCollisionObject(s.object.get());
        world.addCollisionObject(s.object.get(), group, mask);
      }
    }
    for (Rigidbody* b : bodies)
      if (BodyState& s = *StateOf(*b); s.inWorld) {
        RemoveBodyFromWorld(s);
        AddBodyToWorld(s);
      }
  }

  // ---- joints ------------------------------------------------------------------------

  void RemoveConstraint(JointState& js) {
    if (js.constraint) world.removeConstraint(js.constraint.get());
    js.constraint.reset();
  }

  // Makes or renews a joint's constraint. A joint without its bodies stays dirty and is tried
  // again at each Sync, so joint and bodies may be enabled in any order.
  void SyncJoint(Joint& j, bool bodiesChanged) {
    JointState& js = *StateOf(j);
    if (!bodiesChanged && !js.dirty && js.a && (js.b ? js.b->owner : nullptr) == j.connectedBody.get()) return;
    Rigidbody* own = j.GetComponent<Rigidbody>();
    BodyState* a = own ? StateOf(*own) : nullptr;
    Rigidbody* other = j.connectedBody.get();
    BodyState* b = other ? StateOf(*other) : nullptr;
    const bool wantsOther = other != nullptr;
    if (a != js.a || b != js.b) js.dirty = true;
    if (!js.dirty) return;
    RemoveConstraint(js);
    js.a = a;
    js.b = b;
    if (!a || !a->rb || (wantsOther && (!b || !b->rb)) || a == b) return;  // waits for its bodies
    const btTransform objA = ObjectPose(j.transform());
    const btTransform objB = b ? ObjectPose(b->owner->transform()) : btTransform::getIdentity();
    // The frames are taken once and kept, so a constraint made again later pulls the bodies back
    // to their first arrangement instead of accepting how they have drifted. Without a second
    // body, objB is the identity and frameB is a world pose.
    if (!js.framesKnown) {
      // The joint frame: at the anchor, oriented by this object, so its x is the hinge axis.
      const Vector3 anchorWorld = j.transform().TransformPoint(j.anchor);
      const btTransform frameWorld(objA.getRotation(), ToBt(anchorWorld));
      js.frameA = objA.inverse() * frameWorld;
      js.frameB = objB.inverse() * frameWorld;
      js.framesKnown = true;
    }
    // From the object's frame to Bullet's centre-of-mass frame: with the centre 0.5 above the
    // object's origin, an anchor at that origin lies at -0.5.
    const btTransform inA = a->comOffset.inverse() * js.frameA;
    const btTransform inB = b ? b->comOffset.inverse() * js.frameB : js.frameB;
    js.constraint = BuildConstraint(j, *a->rb, b ? b->rb.get() : nullptr, inA, inB);
    js.dirty = false;
    // Already marked as done, so a joint for which no constraint could be built is not tried again
    // until something changes.
    if (!js.constraint) return;
    ApplyHingeSettings(j, *js.constraint, lastDt / static_cast<float>(std::max(1, substeps)));
    // Bullet compares impulses per solver step, so the force is multiplied by the substep length:
    // 1000 at dt 0.02 with 2 substeps gives a limit of 10. An infinite force leaves Bullet's own
    // limit in place.
    if (std::isfinite(j.breakForce))
      js.constraint->setBreakingImpulseThreshold(j.breakForce * lastDt / static_cast<float>(std::max(1, substeps)));
    world.addConstraint(js.constraint.get(), !j.enableCollision);
  }

  void CheckBrokenJoints() {
    for (Joint* j : joints) {
      JointState& js = *StateOf(*j);
      // Bullet switches a constraint off when its impulse limit is passed. broken_ is set before
      // the component is destroyed, so that the joint cannot enter the simulation again.
      if (js.constraint && !js.constraint->isEnabled() && !j->broken_) {
        j->broken_ = true;
        RemoveConstraint(js);
        Object::Destroy(*j);
      }
    }
  }

  // ---- stepping -----------------------------------------------------------------------

  void ApplyDragAndForces(float dt) {
    for (Rigidbody* b : bodies) {
      BodyState& s = *StateOf(*b);
      btRigidBody& rb = *s.rb;
      if (b->isKinematic()) {
        b->force_ = b->torque_ = Vector3(0.0f);
      } else {
        // Dividing instead of subtracting means that even a huge drag only slows the body and
        // never turns it round: speed 10 with drag 2 and dt 0.02 becomes 10 / 1.04, about 9.62.
        if (b->drag() > 0.0f) rb.setLinearVelocity(rb.getLinearVelocity() / (1.0f + b->drag() * dt));
        if (b->angularDrag() > 0.0f) rb.setAngularVelocity(rb.getAngularVelocity() / (1.0f + b->angularDrag() * dt));
      }
      // Taken after drag but before gravity, forces and the solver, for PointVelocity to work out
      // impact speeds.
      s.stepStartVelocity = rb.getLinearVelocity();
      s.stepStartAngular = rb.getAngularVelocity();
      if (b->isKinematic()) continue;
      if (b->force_ != Vector3(0.0f) || b->torque_ != Vector3(0.0f)) {
        rb.applyCentralForce(ToBt(b->force_));
        rb.applyTorque(ToBt(b->torque_));
        rb.activate(true);
        // Forces gather on the component between steps and count for one step. Bullet holds its
        // copy through all substeps, until FixedStep clears it.
        b->force_ = b->torque_ = Vector3(0.0f);
      }
    }
  }

  // Run after each substep, so that excess spin does not build up into the next. The axis is kept:
  // at a limit of 7, a spin of 14 is scaled by 0.5.
  void ClampAngularVelocities() {
    for (Rigidbody* b : bodies) {
      btRigidBody& rb = *StateOf(*b)->rb;
      const btScalar limit = b->maxAngularVelocity();
      const btScalar w2 = rb.getAngularVelocity().length2();
      if (w2 > limit * limit) rb.setAngularVelocity(rb.getAngularVelocity() * (limit / std::sqrt(w2)));
    }
  }

  // Copies the simulated poses to the transforms and records the resulting versions, so that the
  // next Sync does not take these writes for moves by game code.
  void WriteBack() {
    if (writeOrderDirty) {
      // Parents first, so that a child body's pose is set relative to where its parent now is.
      writeOrder.clear();
      for (Rigidbody* b : bodies) writeOrder.push_back(StateOf(*b));
      std::stable_sort(writeOrder.begin(), writeOrder.end(),
                       [](const BodyState* x, const BodyState* y) { return x->depth < y->depth; });
      writeOrderDirty = false;
    }
    for (BodyState* s : writeOrder) {
      // Sleeping bodies have not moved, and kinematic ones are led by their transform, so neither
      // is written.
      s->written = !s->owner->isKinematic() && s->rb->isActive();
      if (!s->written) continue;
      const btTransform pose = s->rb->getWorldTransform() * s->comOffset.inverse();
      Transform& t = *s->transform;
      if (const Transform* parent = t.parent()) {
        const Quaternion parentRotation = parent->rotation();
        const Vector3 local = glm::inverse(parentRotation) * (ToGlm(pose.getOrigin()) - parent->position());
        // World offset to local units: 4 away from a parent of scale 2 is 2. The small lower limit
        // avoids dividing by a scale of zero.
        t.setLocalPosition(local / glm::max(glm::abs(parent->lossyScale()), Vector3(1e-6f)));
        t.setLocalRotation(glm::inverse(parentRotation) * ToGlm(pose.getRotation()));
      } else {
        t.setLocalPosition(ToGlm(pose.getOrigin()));
        t.setLocalRotation(ToGlm(pose.getRotation()));
      }
    }
    // A second pass, because a version also depends on the parents: it may be read only when all
    // poses are written.
    for (BodyState* s : writeOrder) {
      if (!s->written) continue;
      s->transform->localToWorldMatrix();
      s->version = s->transform->version();
      for (ColliderState* p : s->parts) {
        p->transform->localToWorldMatrix();
        p->version = p->transform->version();
      }
    }
  }

  // ---- events --------------------------------------------------------------------------

  void CollectTouches() {
    touches.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int points = m->getNumContacts();
      if (points == 0) continue;
      const Unit* u0 = UnitOf(m->getBody0());
      const Unit* u1 = UnitOf(m->getBody1());
      if (!u0 || !u1) continue;
      const bool trigger = u0->kind == Unit::Kind::Trigger || u1->kind == Unit::Kind::Trigger;
      for (int p = 0; p < points; ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        Collider* c0 = ColliderOf(*u0, pt.m_index0);
        Collider* c1 = ColliderOf(*u1, pt.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        // The lower id comes first, so colliders 5 and 2 get the key (2, 5) whichever side Bullet
        // had them on.
        const bool zeroFirst = c0->colliderId() < c1->colliderId();
        ContactTouch t{{zeroFirst ? c0->colliderId() : c1->colliderId(), zeroFirst ? c1->colliderId() : c0->colliderId()},
                static_cast<uint32_t>(touches.size()),
                zeroFirst ? c0 : c1,
                zeroFirst ? c1 : c0,
                &pt,
                zeroFirst,
                trigger};
        touches.push_back(t);
      }
    }
    std::sort(touches.begin(), touches.end(),
              [](const ContactTouch& x, const ContactTouch& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
  }

  // Needs pairs sorted by key, which they are because UpdatePairs fills them from the sorted
  // touches.
  static bool Contains(const std::vector<Pair>& pairs, const PairKey& key) {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const Pair& p, const PairKey& k) { return p.key < k; });
    return it != pairs.end() && it->key == key;
  }

  // The pairs touching after this step, and the events they make.
  void UpdatePairs(std::vector<StepEvent>& events) {
    std::vector<Pair> triggers, contacts;
    std::vector<StepEvent> enters, begins;
    // Each round handles one pair, whose points are the run from i up to j, and keeps the smallest
    // distance among them.
    for (size_t i = 0; i < touches.size();) {
      size_t j = i;
      float closest = touches[i].point->getDistance();
      while (j < touches.size() && touches[j].key == touches[i].key) closest = std::min(closest, touches[j++].point->getDistance());
      const ContactTouch& t = touches[i];
      std::vector<Pair>& now = t.trigger ? triggers : contacts;
      const std::vector<Pair>& before = t.trigger ? triggerPairs : contactPairs;
      const bool was = Contains(before, t.key);
      // Starting is stricter than staying: at a distance of 0.005 a new contact does not begin
      // yet, while a pair from the last step stays in the list as long as it has a point at all.
      if (was || closest <= (t.trigger ? kTriggerEnterDistance : kContactEnterDistance)) {
        now.push_back({t.key, t.ca, t.cb});
        if (!was) {
          StepEvent e = MakeEvent(t.trigger ? StepEvent::Kind::TriggerEnter : StepEvent::Kind::ContactBegin, *t.ca, *t.cb);
          e.firstTouch = i;
          e.touchCount = j - i;
          (t.trigger ? enters : begins).push_back(std::move(e));
        }
      }
      i = j;
    }
    std::vector<StepEvent> exits;
    for (PendingExit& p : pendingExits) {
      // Exits stored by DropPairs, with the listeners found at that time. Its pairs are gone from
      // triggerPairs, so the loop below does not report them again.
      StepEvent e{StepEvent::Kind::TriggerExit, p.a, p.b, p.pair.ca, p.pair.cb, {p.targetsA[0], p.targetsA[1]}, {p.targetsB[0], p.targetsB[1]}};
      exits.push_back(std::move(e));
    }
    pendingExits.clear();
    for (const Pair& p : triggerPairs)
      if (!Contains(triggers, p.key)) exits.push_back(MakeEvent(StepEvent::Kind::TriggerExit, *p.ca, *p.cb));
    // Stored and new exits are put into one order by id, so the order of delivery does not depend
    // on how a pair ended.
    std::stable_sort(exits.begin(), exits.end(), [](const StepEvent& x, const StepEvent& y) {
      return PairKey{x.rawA->colliderId(), x.rawB->colliderId()} < PairKey{y.rawA->colliderId(), y.rawB->colliderId()};
    });
    triggerPairs = std::move(triggers);
    contactPairs = std::move(contacts);
    // Within a step, all trigger enters are heard first, then the exits, then the contacts.
    for (auto* group : {&enters, &exits, &begins})
      for (StepEvent& e : *group) events.push_back(std::move(e));
  }

  static StepEvent MakeEvent(StepEvent::Kind kind, Collider& a, Collider& b) {
    StepEvent e{kind, &a, &b, &a, &b, {}, {}};
    TargetsOf(a, e.targetsA);
    TargetsOf(b, e.targetsB);
    return e;
  }

  static Vector3 PointVelocity(Collider& c, const Vector3& point) {
    // Velocity of the body at a point: linear speed plus spin times distance, so a spin of 2 with
    // an arm of 3 at right angles adds 6. A collider without a simulated body counts as standing
    // still.
    Rigidbody* rb = c.attachedRigidbody();
    if (!rb || !StateOf(*rb) || !StateOf(*rb)->rb) return Vector3(0.0f);
    const BodyState& s = *StateOf(*rb);
    const btVector3 arm = ToBt(point) - s.rb->getCenterOfMassPosition();
    return ToGlm(s.stepStartVelocity + s.stepStartAngular.cross(arm));
  }

  // Describes one contact from the side of either collider. The normal is turned to point towards
  // self, and relativeVelocity is self minus other at the first point, so the two sides see
  // opposite signs.
  Collision MakeCollision(const StepEvent& e, bool forA) const {
    Collider& self = forA ? *e.rawA : *e.rawB;
    Collider& other = forA ? *e.rawB : *e.rawA;
    Collision c;
    c.collider = &other;
    c.gameObject = &other.gameObject();
    c.rigidbody = other.attachedRigidbody();
    for (size_t i = e.firstTouch; i < e.firstTouch + e.touchCount; ++i) {
      const ContactTouch& t = touches[i];
      const btManifoldPoint& pt = *t.point;
      // Bullet's normal points from body 1 towards body 0.
      const bool selfIsBody0 = forA == t.aIsBody0;
      ContactPoint cp;
      // Halfway between the two surface points, so both sides are told the same place.
      cp.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      cp.normal = ToGlm(selfIsBody0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
      cp.separation = pt.getDistance();
      cp.thisCollider = &self;
      cp.otherCollider = &other;
      c.contacts.push_back(cp);
    }
    if (!c.contacts.empty())
      c.relativeVelocity = PointVelocity(self, c.contacts[0].point) - PointVelocity(other, c.contacts[0].point);
    return c;
  }

  // Trigger events use other and contacts use collision; the caller passes null for the one not
  // needed. Listeners that are gone by now are skipped.
  static void Send(const Ref<Object> (&targets)[2], StepEvent::Kind kind, Collider* other, const Collision* collision) {
    for (const Ref<Object>& target : targets) {
      Object* obj = target.get();
      if (!obj) continue;
      if (kind == StepEvent::Kind::TriggerEnter)
        World::Hooks::SendTriggerEnter(*obj, *other);
      else if (kind == StepEvent::Kind::TriggerExit)
        World::Hooks::SendTriggerExit(*obj, *other);
      else
        World::Hooks::SendCollisionEnter(*obj, *collision);
    }
  }

  void Deliver(const std::vector<StepEvent>& events) {
    if (!World::CurrentOrNull()) return;
    for (const StepEvent& e : events) {
      // A collider destroyed by an earlier handler hears and is heard no more.
      if (!e.a || !e.b) continue;
      if (e.kind == StepEvent::Kind::ContactBegin) {
        // Both descriptions are made before anyone is told, because the first handler may already
        // change or destroy what they are made from.
        const Collision forA = MakeCollision(e, true);
        const Collision forB = MakeCollision(e, false);
        Send(e.targetsA, e.kind, nullptr, &forA);
        if (e.a && e.b) Send(e.targetsB, e.kind, nullptr, &forB);
      } else {
        Send(e.targetsA, e.kind, e.rawB, nullptr);
        if (e.a && e.b) Send(e.targetsB, e.kind, e.rawA, nullptr);
      }
    }
  }

  // A collider leaving the simulation: its trigger pairs end (reported after the next step).
  void DropPairs(Collider& c) {
    // Must run while the collider is still attached, since TargetsOf asks it for its body. Contact
    // pairs are dropped without an event, as contacts report only their beginning.
    auto involves = [&](const Pair& p) { return p.ca == &c || p.cb == &c; };
    for (const Pair& p : triggerPairs)
      if (involves(p)) {
        PendingExit e{p, p.ca, p.cb, {}, {}};
        TargetsOf(*p.ca, e.targetsA);
        TargetsOf(*p.cb, e.targetsB);
        pendingExits.push_back(std::move(e));
      }
    std::erase_if(triggerPairs, involves);
    std::erase_if(contactPairs, involves);
  }

  // Sends a collider's waiting exits at once because it is being destroyed and will not be there
  // to report after the next step.
  void DeliverPendingExitsOf(Collider& c) {
    std::vector<StepEvent> now;
    // The exits are moved out of the list before any are sent, so a handler that adds further ones
    // does not disturb this loop.
    std::erase_if(pendingExits, [&](PendingExit& p) {
      if (p.pair.ca != &c && p.pair.cb != &c) return false;
      now.push_back(StepEvent{StepEvent::Kind::TriggerExit, p.a, p.b, p.pair.ca, p.pair.cb, {p.targetsA[0], p.targetsA[1]},
                          {p.targetsB[0], p.targetsB[1]}});
      return true;
    });
    if (!World::CurrentOrNull()) return;
    for (const StepEvent& e : now) {
      Send(e.targetsA, e.kind, e.rawB, nullptr);
      Send(e.targetsB, e.kind, e.rawA, nullptr);
    }
  }

  // Erases the pairs without telling anyone, so no raw pointer to a destroyed collider is left in
  // the lists.
  void ForgetPairs(Collider& c) {
    auto involves = [&](const Pair& p) { return p.ca == &c || p.cb == &c; };
    std::erase_if(triggerPairs, involves);
    std::erase_if(contactPairs, involves);
    std::erase_if(pendingExits, [&](const PendingExit& p) { return p.pair.ca == &c || p.pair.cb == &c; });
  }
};

// ---- PhysicsSystem -----------------------------------------------------------------------

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Of(World& world) {
  // A world gets its physics system on the first request, usually when the first component is
  // enabled.
  if (auto* s = world.GetSystem<PhysicsSystem>()) return *s;
  return world.AddSystem(std::make_unique<PhysicsSystem>());
}

int PhysicsSystem::substeps() const { return impl_->substeps; }
void PhysicsSystem::setSubsteps(int n) { impl_->substeps = std::clamp(n, 1, 16); }
int PhysicsSystem::solverIterations() const { return impl_->world.getSolverInfo().m_numIterations; }
void PhysicsSystem::setSolverIterations(int n) { impl_->world.getSolverInfo().m_numIterations = std::clamp(n, 1, 200); }

Vector3 PhysicsSystem::gravity() const { return impl_->gravity; }
void PhysicsSystem::setGravity(const Vector3& g) {
  impl_->gravity = g;
  impl_->world.setGravity(ToBt(g));
  // Each Bullet body holds its own gravity; ApplySettings renews it and also wakes the dynamic
  // bodies, which may no longer be at rest.
  for (Rigidbody* b : impl_->bodies) StateOf(*b)->settingsDirty = true;
}

void PhysicsSystem::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  const auto a = static_cast<size_t>(std::clamp(layer1, 0, 31)), b = static_cast<size_t>(std::clamp(layer2, 0, 31));
  const uint32_t before = impl_->ignore[a];
  if (ignore) {
    impl_->ignore[a] |= 1u << b;
    impl_->ignore[b] |= 1u << a;
  } else {
    impl_->ignore[a] &= ~(1u << b);
    impl_->ignore[b] &= ~(1u << a);
  }
  // Both rows change together, so comparing one is enough, and a call that changes nothing spares
  // the costly reset.
  if (impl_->ignore[a] != before) impl_->filterChanged = true;
}

bool PhysicsSystem::GetIgnoreLayerCollision(int layer1, int layer2) const {
  return impl_->Ignores(std::clamp(layer1, 0, 31), std::clamp(layer2, 0, 31));
}

namespace {
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, int mask, bool triggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
  int layerMask;
  bool hitTriggers;
  Collider* collider = nullptr;

  // Replaces Bullet's group and mask test, so the ray sees all our units and only triggers are
  // left out here. Layers wait until the exact collider is known.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Unit* u = UnitOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return u && (hitTriggers || u->kind != Unit::Kind::Trigger);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    const Unit* u = UnitOf(r.m_collisionObject);
    Collider* c = u ? ColliderOf(*u, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1) : nullptr;
    // The layer is that of the collider's own object, not the body's. Returning the current
    // fraction leaves the nearest hit as it was, so the ray passes through and can still hit what
    // lies behind.
    if (!c || !((layerMask >> c->gameObject().layer()) & 1)) return m_closestHitFraction;
    collider = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
};
}  // namespace

bool PhysicsSystem::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask, bool hitTriggers) {
  Impl& m = *impl_;
  // Objects moved or changed since the last step are brought in first, so the ray meets them where
  // they are now.
  m.Sync(m.lastDt);
  const float distance = std::clamp(maxDistance, 0.0f, kMaxRayDistance);
  // A direction of zero length cannot be normalized; the ray then points along +z.
  const Vector3 dir = glm::length(ray.direction) > 0.0f ? glm::normalize(ray.direction) : Vector3(0, 0, 1);
  const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * distance);
  RayCallback cb(from, to, layerMask, hitTriggers);
  m.world.rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.collider) return false;
  hit.point = ToGlm(cb.m_hitPointWorld);
  hit.normal = ToGlm(cb.m_hitNormalWorld.normalized());
  // Bullet gives the hit as a share of the ray: 0.25 of a length of 40 is a distance of 10.
  hit.distance = cb.m_closestHitFraction * distance;
  hit.collider = cb.collider;
  return true;
}

// One fixed step. Gravity and forces are set once, act in each of the n substeps and are cleared
// afterwards; at dt 0.02 and 4 substeps, h is 0.005. Poses are written before the events, so
// handlers find the objects where the step left them.
void PhysicsSystem::FixedStep(float dt) {
  Impl& m = *impl_;
  if (dt <= 0.0f) return;
  m.lastDt = dt;
  m.Sync(dt);
  m.ApplyDragAndForces(dt);
  m.world.applyGravity();
  const int n = std::max(1, m.substeps);
  const float h = dt / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    m.world.Substep(h);
    m.ClampAngularVelocities();
  }
  m.world.clearForces();
  m.CheckBrokenJoints();
  m.WriteBack();
  m.CollectTouches();
  std::vector<StepEvent> events;
  m.UpdatePairs(events);
  m.Deliver(events);
}

void PhysicsSystem::OnComponentDestroyed(Component& component) {
  if (auto* c = dynamic_cast<Collider*>(&component)) impl_->DeliverPendingExitsOf(*c);
}

// ---- registration ------------------------------------------------------------------------

using Registry = PhysicsSystem::Registry;

void Registry::Add(Rigidbody& body) {
  if (body.state_) return;
  PhysicsSystem& system = Of(World::Current());
  Impl& m = *system.impl_;
  body.system_ = &system;
  body.state_ = std::make_unique<BodyState>(body, body.transform());
  m.bodies.push_back(&body);
  m.writeOrderDirty = true;
  // Colliders on or below this object may now belong to it, so the next Sync looks up the owner of
  // each one again. The Bullet body is also made then.
  m.topologyDirty = true;
}

void Registry::Remove(Rigidbody& body) {
  if (!body.system_ || !body.state_) return;
  Impl& m = *body.system_->impl_;
  BodyState& s = *body.state_;
  if (s.rb) {
    // Kept on the component, because Forget frees the Bullet body and with it the speed.
    body.pendingVelocity_ = ToGlm(s.rb->getLinearVelocity());
    body.pendingAngularVelocity_ = ToGlm(s.rb->getAngularVelocity());
  }
  Forget(body);
  m.topologyDirty = true;
  m.wakeAll = true;
}

void Registry::Forget(Rigidbody& body) {
  if (!body.system_ || !body.state_) return;
  Impl& m = *body.system_->impl_;
  BodyState& s = *body.state_;
  // Joints and colliders hold raw pointers to this state, so they let go before it is freed.
  // Constraints also refer to the Bullet body and have to leave the world first.
  for (Joint* j : m.joints)
    if (JointState* js = StateOf(*j); js->a == &s || js->b == &s) {
      m.RemoveConstraint(*js);
      js->a = js->b = nullptr;
      js->dirty = true;
    }
  for (Collider* c : m.colliders)
    if (ColliderState* cs = StateOf(*c); cs->body == &s) {
      cs->body = nullptr;
      cs->childIndex = -1;
      cs->needsBuild = true;
    }
  m.RemoveBodyFromWorld(s);
  std::erase(m.bodies, &body);
  std::erase(m.writeOrder, &s);
  body.state_.reset();
  body.system_ = nullptr;
}

void Registry::Add(Collider& collider) {
  if (collider.state_) return;
  PhysicsSystem& system = Of(World::Current());
  Impl& m = *system.impl_;
  // The id is given once and kept when the collider is disabled and enabled again, which keeps the
  // sorting of pairs stable; 0 means none yet.
  if (collider.id_ == 0) collider.id_ = m.nextColliderId++;
  collider.system_ = &system;
  collider.state_ = std::make_unique<ColliderState>(collider, collider.transform());
  m.colliders.push_back(&collider);
  m.Attach(*collider.state_);
}

void Registry::Remove(Collider& collider) {
  if (!collider.system_ || !collider.state_) return;
  Impl& m = *collider.system_->impl_;
  // Before Detach, so that the exit events can still find the collider's body.
  m.DropPairs(collider);
  m.Detach(*collider.state_);
  std::erase(m.colliders, &collider);
  collider.state_.reset();
  collider.system_ = nullptr;
}

void Registry::Forget(Collider& collider) {
  if (!collider.system_) return;
  Impl& m = *collider.system_->impl_;
  // In contrast to Remove, no exit events are prepared here.
  m.ForgetPairs(collider);
  if (!collider.state_) return;
  m.Detach(*collider.state_);
  std::erase(m.colliders, &collider);
  collider.state_.reset();
  collider.system_ = nullptr;
}

void Registry::Add(Joint& joint) {
  if (joint.state_) return;
  PhysicsSystem& system = Of(World::Current());
  joint.system_ = &system;
  joint.state_ = std::make_unique<JointState>(joint);
  system.impl_->joints.push_back(&joint);
}

void Registry::Forget(Joint& joint) {
  if (!joint.system_ || !joint.state_) return;
  Impl& m = *joint.system_->impl_;
  m.RemoveConstraint(*joint.state_);
  std::erase(m.joints, &joint);
  joint.state_.reset();
  joint.system_ = nullptr;
}

void Registry::MarkDirty(Rigidbody& body) {
  // Without a state there is nothing to mark: a new state starts out dirty and picks up the
  // current values.
  if (body.state_) body.state_->settingsDirty = true;
}

void Registry::MarkDirty(Collider& collider) {
  if (!collider.state_) return;
  collider.state_->needsBuild = true;
  // A change may also alter what the body is made of, as when a part becomes a trigger, so the
  // body gathers its parts again.
  if (collider.state_->body) collider.state_->body->shapeDirty = true;
}

void Registry::MarkDirty(Joint& joint) {
  if (joint.state_) joint.state_->dirty = true;
}

// Solid colliders on bodies count neither as triggers nor as static, and a joint counts only while
// it has a constraint, not while it waits for its bodies.
PhysicsSystem::Stats PhysicsSystem::stats() const {
  Stats s;
  s.bodies = static_cast<int>(impl_->bodies.size());
  for (Collider* c : impl_->colliders) {
    const ColliderState& cs = *StateOf(*c);
    if (cs.unit.kind == Unit::Kind::Trigger && cs.inWorld) ++s.triggers;
    if (cs.unit.kind == Unit::Kind::Static && cs.inWorld) ++s.staticColliders;
  }
  for (Joint* j : impl_->joints)
    if (StateOf(*j)->constraint) ++s.joints;
  s.contactPairs = static_cast<int>(impl_->contactPairs.size());
  return s;
}

}  // namespace engine
