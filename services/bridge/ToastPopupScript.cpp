#include "services/bridge/ToastPopupScript.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/tween/Tween.h>
#include <engine/ui/Text.h>

#include "core/RunState.h"

ENGINE_REGISTER_COMPONENT(ToastPopupScript);
RAILRUN_RUN_STATE(Process, ToastPopupScript::Instance);

void ToastPopupScript::Awake() {
  engine::Transform* parent = transform().parent();
  if (Instance && Instance.get() != this) {
    engine::Object::Destroy(parent ? parent->gameObject() : gameObject());
    return;
  }
  Instance = this;
  rectTransform = GetComponent<engine::RectTransform>();
  if (parent) engine::Object::DontDestroyOnLoad(parent->root().gameObject());
}

void ToastPopupScript::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void ToastPopupScript::ShowToast() {
  engine::RectTransform* rect = rectTransform.get();
  if (!rect) return;
  gameObject().SetActive(true);
  // A toast is all a player sees of many failures; the log keeps them for a bug report.
  if (const engine::Text* text = GetComponentInChildren<engine::Text>(true)) engine::Log::Info("toast: " + text->text);
  engine::Tween::Stop(gameObject(), "toast");
  const auto moveY = [this](float from, float to, float delay, engine::Ease ease) {
    engine::TweenOptions options;
    options.time = 0.5f;
    options.delay = delay;
    options.ease = ease;
    options.ignoreTimeScale = true;
    options.name = "toast";
    engine::Tween::ValueTo(
        gameObject(), from, to,
        [rect = engine::Ref<engine::RectTransform>(rectTransform)](float y) {
          if (engine::RectTransform* r = rect.get()) r->setAnchoredPosition({r->anchoredPosition().x, y});
        },
        options);
  };
  const float start = rect->anchoredPosition().y;
  moveY(start, kShownY, 0.5f, engine::Ease::EaseOutBack);
  moveY(kShownY, kHiddenY, 2.0f, engine::Ease::EaseInBack);
}

void ToastPopupScript::hidetoast() { gameObject().SetActive(false); }
