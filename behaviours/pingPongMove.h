#pragma once
#include <engine/Component.h>
#include <engine/Math.h>

// Swings its object between two points set as offsets from where it starts, on a sine of the
// game's time; a factor above 1 makes it rest at either end, 0 holds it in the middle.
class pingPongMove : public engine::Component {
  ENGINE_COMPONENT(pingPongMove)
 public:
  float speed = 1.5f;
  float factor = 1.0f;
  engine::Vector3 startPos{0.0f}, endPos{0.0f};
  bool isTriggerControled = false;
  ENGINE_REFLECT(("speed", speed), ("factor", factor), ("startPos", startPos), ("endPos", endPos),
                 ("isTriggerControled", isTriggerControled))

  void Start() override;
  void Update() override;

 private:
  engine::Vector3 from_{0.0f}, to_{0.0f};
};
