#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Object;

// Position, rotation and scale of an object, local to its parent, and its place in the hierarchy.
class Transform {
 public:
  explicit Transform(Object& owner) : object_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& gameObject() const { return object_; }

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(const Vector3& p);
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(const Quaternion& q);
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const;
  void setLocalEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  void setPosition(const Vector3& p);
  Quaternion rotation() const;
  void setRotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void setEulerAngles(const Vector3& degrees);
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

  const Matrix4& localToWorldMatrix() const;
  // The local position, rotation and scale as one matrix.
  Matrix4 localToParentMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const;

  void LookAt(const Vector3& worldPoint, const Vector3& up = Vector3(0, 1, 0));
  void LookAt(const Transform& target) { LookAt(target.position()); }
  void Translate(const Vector3& worldDelta) { setPosition(position() + worldDelta); }
  void Rotate(const Vector3& localEulerDegrees);

  Transform* parent() const { return parent_; }
  Transform& root();
  // worldPositionStays keeps the world pose; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  // Direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  // Bumped on every change of this transform or of one of its parents' poses;
  // lets systems such as physics notice moves made by game code.
  uint64_t version() const;

 private:
  friend class Object;
  friend class World;
  void MarkDirty();
  void Invalidate();
  void DetachFromParent();

  Object& object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f};
  mutable Matrix4 world_{1.0f};
  mutable bool worldDirty_ = true;
  uint64_t version_ = 0;
};

}  // namespace engine
