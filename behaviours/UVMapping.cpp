/*
 * Keeps the running offset in Val and writes it to the material while an axis is on.
 */
#include "behaviours/UVMapping.h"

#include <engine/ComponentRegistry.h>
#include <engine/Time.h>
#include <engine/render/MeshRenderer.h>

ENGINE_REGISTER_COMPONENT(UVMapping);

void UVMapping::Start() {
  // A material already set is used as it is, without a copy.
  if (!_Material)
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
      renderer->material();  // the renderer's own copy, from now on its shared material
      _Material = renderer->sharedMaterial;
    }
  // Starting from the material's own offset avoids a jump on the first frame.
  if (_Material) Val = _Material->mainTextureOffset;
}

void UVMapping::Update() {
  const float dt = engine::Time::deltaTime();
  if (mb_IsXMovement) Val.x += mf_XSpeed * dt;
  if (mb_IsYMovement) Val.y += mf_YSpeed * dt;
  if ((mb_IsXMovement || mb_IsYMovement) && _Material) _Material->mainTextureOffset = Val;
}
