#include "core/UIAnimation.h"

#include <engine/ComponentRegistry.h>
#include <engine/ui/Image.h>

ENGINE_REGISTER_COMPONENT(UIAnimation);

void UIAnimation::Start() {
  if (!_target) _target = gameObject();
  if (fromStart) AnimateTexture();
}

void UIAnimation::AnimateTexture() { StartCoroutine(Frames()); }

engine::Coroutine UIAnimation::Frames() {
  if (_loading.empty()) co_return;  // nothing to show (and a looping empty list would never wait)
  do {
    for (size_t i = 0; i < _loading.size(); ++i) {
      Show(_loading[i]);
      co_await engine::WaitForSeconds(delay);
    }
  } while (loop);
}

void UIAnimation::Show(const std::shared_ptr<engine::Sprite>& frame) {
  if (sprites) {
    if (engine::SpriteRenderer* renderer = _spriteTarget.get()) renderer->sprite = frame;
    return;
  }
  engine::Object* target = _target.get();
  engine::Image* image = target ? target->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  // An image without a material gets its own, so the frame has somewhere to go.
  if (!image->material) image->material = std::make_shared<engine::Material>();
  image->material->mainTexture = frame ? frame->texture : nullptr;
}
