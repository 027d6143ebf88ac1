/*
 * Holds a local pose in a tree of transforms and derives the world pose from it. Setters write
 * local values, with world-space ones first converted through the parent, and then call MarkDirty.
 * The world matrix is cached and rebuilt only when read after a change, cleaning the ancestors on
 * the way. Parent and child links are changed together, so a transform with a parent is always in
 * that parent's children.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "WorldHooks.h"
#include "engine/Object.h"

namespace engine {

namespace {
// Stamps of pose changes, increasing across all transforms: the newest stamp on the
// way to the root tells whether anything that moves a transform has changed.
uint64_t gPoseStamp = 0;
}  // namespace

void Transform::MarkDirty() {
  // Stamped here rather than in Invalidate, which returns early on a transform that is already
  // dirty; each change still needs a new stamp.
  version_ = ++gPoseStamp;
  Invalidate();
}

void Transform::Invalidate() {
  // A dirty transform implies dirty descendants (reading a child cleans its parents).
  if (worldDirty_) return;
  worldDirty_ = true;
  for (Transform* c : children_) c->Invalidate();
}

// Takes the newest stamp up to the root, so with an own stamp of 4 and a parent moved at 9 the
// result is 9. Callers can compare it with an earlier result to notice movement.
uint64_t Transform::version() const {
  uint64_t v = version_;
  for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
  return v;
}

void Transform::setLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::setLocalRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::setLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return math::EulerAngles(localRotation_); }
void Transform::setLocalEulerAngles(const Vector3& d) { setLocalRotation(math::Euler(d)); }

// Applies scale first, then rotation, then translation: with scale 2, no rotation and position (5,
// 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
Matrix4 Transform::localToParentMatrix() const {
  return glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
         glm::scale(Matrix4(1.0f), localScale_);
}

const Matrix4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    const Matrix4 local = localToParentMatrix();
    // The call on the parent cleans it first, which upholds the rule Invalidate relies on: a clean
    // transform has clean ancestors.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

// Converts the point into the parent's space: under an unrotated parent at (10, 0, 0) with scale
// 2, p = (14, 0, 0) is stored as (2, 0, 0).
void Transform::setPosition(const Vector3& p) {
  localPosition_ = parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p;
  MarkDirty();
}

// Multiplies the quaternions up the chain instead of reading the matrix, so scale does not enter
// into it.
Quaternion Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::setRotation(const Quaternion& q) {
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
  MarkDirty();
}

Vector3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }
void Transform::setEulerAngles(const Vector3& d) { setRotation(math::Euler(d)); }

// Multiplies scales per axis and ignores rotations between the levels, so it cannot express the
// skew that a turned child gets under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  setPosition(p);
  setRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}
// Uses rotation alone: position and scale have no effect, and the length is kept.
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  const Vector3 d = worldPoint - position();
  // A target at the transform's own position gives no direction to look in, so the rotation stays.
  if (glm::length(d) < 1e-6f) return;
  setRotation(math::LookRotation(d, up));
}

void Transform::Rotate(const Vector3& localEulerDegrees) {
  // Multiplying on the right turns about the transform's own axes, after its current rotation.
  setLocalRotation(localRotation_ * math::Euler(localEulerDegrees));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Does not mark the pose dirty; SetParent does that once the new link is in place.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The world pose must be taken before the links change, since these getters go through the
  // parent.
  const Vector3 pos = position();
  const Quaternion rot = rotation();
  const Vector3 scale = lossyScale();
  DetachFromParent();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(this);
  }
  worldDirty_ = false;  // force MarkDirty to reach the children
  MarkDirty();
  if (worldPositionStays) {
    setPosition(pos);
    setRotation(rot);
    const Vector3 ps = newParent ? newParent->lossyScale() : Vector3(1.0f);
    // A world scale of 6 under a parent of scale 2 becomes a local 3; the lower bound avoids
    // dividing by zero.
    setLocalScale(scale / glm::max(ps, Vector3(1e-6f)));
  }
  World::Hooks::OnActiveChanged(object_.world_, object_);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// A transform without a parent reports 0.
int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Follows direct children by name, one path part at a time; an empty path gives the transform
// itself. The first child that matches is final: if two are named "Arm" and only the second has a
// "Hand", "Arm/Hand" gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

// Starts at the transform itself, so it counts as its own child.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace engine
