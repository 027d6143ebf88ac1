#pragma once
#include <string_view>

#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/Transform.h>

// Long cinematic follow views of the train, switched on and off by trackside volumes.
class SmoothFollowCs : public engine::Component {
  ENGINE_COMPONENT(SmoothFollowCs)
 public:
  engine::Ref<engine::Transform> player;
  float distance = 1.0f;
  float height = 2.0f;
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;
  float Fardistance = 0.0f;
  float Normaldistance = 0.0f;
  int Islongview = 0;
  // Kept across levels on purpose: the next long view starts from the last angle.
  static inline float angle = 20.0f;
  ENGINE_REFLECT(("distance", distance), ("height", height), ("heightDamping", heightDamping),
                 ("rotationDamping", rotationDamping))

  void Start() override;
  void LateUpdate() override;
  bool CallMethod(std::string_view m) override {
    return Dispatch<SmoothFollowCs>(m, {{"FindPlayer", &SmoothFollowCs::FindPlayer}});
  }

 private:
  void FindPlayer();
  void PlaceCamera(float dt);
  void AdjustLongView(float dt);
};
