/*
 * Declares an icon component that switches one image between two textures.
 */
#pragma once
#include <memory>
#include <string_view>

#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/render/Texture.h>
#include <engine/ui/Image.h>

// A sound icon drawn from the process-wide sound-off flag.
class SoundTextureChanger : public engine::Component {
  ENGINE_COMPONENT(SoundTextureChanger)
 public:
  // Both flags use this pair: Start chooses by soundOff, ChangeTiltTexture by tilting.
  std::shared_ptr<engine::Texture> _soundOFF, _soundON;
  engine::Ref<engine::Image> _target;
  ENGINE_REFLECT(("_soundOFF", _soundOFF), ("_soundON", _soundON), ("_target", _target))

  void Start() override;
  void ChangeTiltTexture();
  bool CallMethod(std::string_view method) override {
    // The string is what callers pass, so it has to stay when the method is renamed.
    return Dispatch<SoundTextureChanger>(method, {{"ChangeTiltTexture", &SoundTextureChanger::ChangeTiltTexture}});
  }

 private:
  void Show(const std::shared_ptr<engine::Texture>& texture);
};
