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
  // An image without a material gets its own, so the frame has somewhere to go; the material
  // shows instead of the image's own sprite from the first frame on.
  if (!image->material) image->material = std::make_shared<engine::Material>();
  image->sprite = nullptr;
  engine::Material& m = *image->material;
  m.mainTexture = frame ? frame->texture : nullptr;
  // A frame cut from a sheet shows only its own rectangle of it.
  const engine::Texture* sheet = m.mainTexture.get();
  const bool cut = sheet && sheet->width > 0 && sheet->height > 0 && frame->rect.z > 0.0f && frame->rect.w > 0.0f;
  const engine::Vector2 size = cut ? engine::Vector2(sheet->width, sheet->height) : engine::Vector2(1.0f);
  m.mainTextureOffset = cut ? engine::Vector2(frame->rect.x, frame->rect.y) / size : engine::Vector2(0.0f);
  m.mainTextureScale = cut ? engine::Vector2(frame->rect.z, frame->rect.w) / size : engine::Vector2(1.0f);
}
