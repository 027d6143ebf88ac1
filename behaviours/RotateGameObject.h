#pragma once
#include <engine/Component.h>

// Turns its object every physics step: about its own up axis by rot_speed_x degrees a second
// when local, otherwise by (rot_speed_x, rot_speed_y, rot_speed_z) degrees a second about the
// world's axes.
class RotateGameObject : public engine::Component {
  ENGINE_COMPONENT(RotateGameObject)
 public:
  float rot_speed_x = 0.0f, rot_speed_y = 0.0f, rot_speed_z = 0.0f;
  bool local = false;
  ENGINE_REFLECT(("rot_speed_x", rot_speed_x), ("rot_speed_y", rot_speed_y), ("rot_speed_z", rot_speed_z),
                 ("local", local))

  void FixedUpdate() override;
};
