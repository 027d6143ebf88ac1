#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/render/Texture.h>
#include <engine/ui/Image.h>

#include <memory>
#include <vector>

// Flips its screen image through a list of textures, one every mf_TargetTime seconds, round
// and round.
class TextureChangeAniamtion : public engine::Component {
  ENGINE_COMPONENT(TextureChangeAniamtion)
 public:
  engine::Ref<engine::Image> _textureObj;
  std::vector<std::shared_ptr<engine::Texture>> _textures;
  float mf_TargetTime = 1.0f;
  float mf_Timer = 0.0f;
  int currentIndex = 0;
  ENGINE_REFLECT(("_textures", _textures), ("mf_TargetTime", mf_TargetTime))

  void Start() override;
  void Update() override;
};
