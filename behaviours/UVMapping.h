#pragma once
#include <engine/Component.h>
#include <engine/Math.h>
#include <engine/render/Material.h>

#include <memory>

// Scrolls a material's main texture (clouds, water, a conveyor) at a steady rate along x
// and/or y; with neither axis on it leaves the offset alone.
class UVMapping : public engine::Component {
  ENGINE_COMPONENT(UVMapping)
 public:
  std::shared_ptr<engine::Material> _Material;
  float mf_XSpeed = 0.0f, mf_YSpeed = 0.0f;
  bool mb_IsXMovement = false, mb_IsYMovement = false;
  engine::Vector2 Val{0.0f};
  ENGINE_REFLECT(("_Material", _Material), ("mf_XSpeed", mf_XSpeed), ("mf_YSpeed", mf_YSpeed),
                 ("mb_IsXMovement", mb_IsXMovement), ("mb_IsYMovement", mb_IsYMovement))

  void Start() override;
  void Update() override;
};
