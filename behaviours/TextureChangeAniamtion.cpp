/*
 * Gives the image a material of its own in Start, then changes that material's main texture
 * whenever the timer fills.
 */
#include "behaviours/TextureChangeAniamtion.h"

#include <engine/ComponentRegistry.h>
#include <engine/Time.h>
#include <engine/render/Material.h>

ENGINE_REGISTER_COMPONENT(TextureChangeAniamtion);

void TextureChangeAniamtion::Start() {
  _textureObj = GetComponent<engine::Image>();
  // The image's own material: the textures it shows are no other image's business.
  if (engine::Image* image = _textureObj.get())
    image->material =
        image->material ? std::make_shared<engine::Material>(*image->material) : std::make_shared<engine::Material>();
}

void TextureChangeAniamtion::Update() {
  engine::Image* image = _textureObj.get();
  if (!image) return;
  mf_Timer += engine::Time::deltaTime();
  if (mf_Timer < mf_TargetTime) return;
  // Back to zero, not to the remainder, so a texture stays at least mf_TargetTime.
  mf_Timer = 0.0f;
  // Advanced before use: three textures come in the order 1, 2, 0. With an empty list the index
  // stays 0 and nothing is assigned.
  if (++currentIndex >= static_cast<int>(_textures.size())) currentIndex = 0;
  if (!_textures.empty()) image->material->mainTexture = _textures[static_cast<size_t>(currentIndex)];
}
