#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A collider that is round about one of its local axes: what capsules and cylinders share.
class AxialCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void setCenter(const Vector3& c) { SetShapeValue(center_, c); }
  float radius() const { return radius_; }
  void setRadius(float r) { SetShapeValue(radius_, r); }
  float height() const { return height_; }
  void setHeight(float h) { SetShapeValue(height_, h); }
  // 0 x, 1 y, 2 z.
  int direction() const { return direction_; }
  void setDirection(int axis) { SetShapeValue(direction_, axis < 0 || axis > 2 ? 1 : axis); }

  void Reflect(FieldVisitor& v) override;

 protected:
  ColliderShape Around(ColliderShape::Kind kind) const {
    return ColliderShape::Round(kind, center_, radius_, height_, direction_);
  }

 private:
  Vector3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
