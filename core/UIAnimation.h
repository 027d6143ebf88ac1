#pragma once
#include <memory>
#include <vector>

#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/render/Sprite.h>
#include <engine/render/SpriteRenderer.h>

// A flip-book: shows the frames of _loading one after another, on a sprite renderer or
// as the main texture of the target's UI image material.
class UIAnimation : public engine::Component {
  ENGINE_COMPONENT(UIAnimation)
 public:
  engine::Ref<engine::Object> _target;
  std::vector<std::shared_ptr<engine::Sprite>> _loading;
  float delay = 0.1f;
  bool sprites = false;
  bool loop = false;
  bool fromStart = false;
  engine::Ref<engine::SpriteRenderer> _spriteTarget;
  ENGINE_REFLECT(("_target", _target), ("_loading", _loading), ("delay", delay), ("sprites", sprites), ("loop", loop),
                 ("fromStart", fromStart), ("_spriteTarget", _spriteTarget))

  void Start() override;
  bool CallMethod(std::string_view m) override {
    return Dispatch<UIAnimation>(m, {{"AnimateTexture", &UIAnimation::AnimateTexture}});
  }

  void AnimateTexture();

 private:
  engine::Coroutine Frames();
  void Show(const std::shared_ptr<engine::Sprite>& frame);
};
