/*
 * Slides one shared message panel up from below the screen and back down with two tweens scheduled
 * together. ShowToast asks ClearShownY for a resting height, which tries the panel at its
 * candidate heights against the buttons on screen, and then sets the time that showing() compares
 * with the clock. Awake has to run first, because it caches the RectTransform; without it
 * ShowToast returns at once.
 */
#include "services/bridge/ToastPopupScript.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/Time.h>
#include <engine/tween/Tween.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <engine/ui/UISystem.h>

#include <algorithm>
#include <vector>

#include "core/RunState.h"

ENGINE_REGISTER_COMPONENT(ToastPopupScript);
RAILRUN_RUN_STATE(Process, ToastPopupScript::Instance);

namespace {

// The comparisons are strict, so edges that merely touch do not count: a panel ending at y 100
// clears a button starting at 100.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// What a player may tap: a shown image (on an enabled canvas) that is not a backdrop (tagged
// "BG", or bigger than a quarter of the screen, as panels and maps are) nor part of the toast.
bool IsButton(engine::Image& image, const engine::Transform& toastRoot, float screenArea) {
  engine::Object& obj = image.gameObject();
  if (!image.IsShown() || obj.CompareTag("BG") || image.color.a == 0.0f || &obj.transform().root() == &toastRoot)
    return false;
  const engine::Rect r = image.ScreenRect();
  return r.width * r.height < screenArea / 4.0f;
}

}  // namespace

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
  // A duplicate panel destroyed by Awake also comes through here and must leave the first panel's
  // Instance alone.
  if (Instance.get() == this) Instance = nullptr;
}

void ToastPopupScript::ShowToast() {
  engine::RectTransform* rect = rectTransform.get();
  if (!rect) return;
  gameObject().SetActive(true);
  // A toast is all a player sees of many failures; the log keeps them for a bug report.
  if (const engine::Text* text = GetComponentInChildren<engine::Text>(true)) engine::Log::Info("toast: " + text->text);
  // Tweens left from an earlier toast would go on writing the same y, so they are stopped by the
  // name that moveY gives them.
  engine::Tween::Stop(gameObject(), "toast");
  const auto moveY = [this](float from, float to, float delay, engine::Ease ease) {
    engine::TweenOptions options;
    options.time = 0.5f;
    options.delay = delay;
    options.ease = ease;
    // Keeps the panel moving while a time scale of zero holds the game.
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
  const float shownY = ClearShownY();
  moveY(start, shownY, 0.5f, engine::Ease::EaseOutBack);
  // Both delays count from now: the rise runs from 0.5 to 1.0 s, the panel rests until 2.0 s and
  // has sunk at 2.5 s, which is kOnScreenSeconds. Change these numbers together.
  moveY(shownY, kHiddenY, 2.0f, engine::Ease::EaseInBack);
  shownUntil_ = engine::Time::realtimeSinceStartup() + kOnScreenSeconds;
}

void ToastPopupScript::hidetoast() { gameObject().SetActive(false); }

bool ToastPopupScript::showing() const {
  return gameObject().activeInHierarchy() && engine::Time::realtimeSinceStartup() < shownUntil_;
}

float ToastPopupScript::ClearShownY() {
  engine::RectTransform* rect = rectTransform.get();
  if (!rect) return kShownY;
  const engine::Vector2 was = rect->anchoredPosition();
  engine::Transform& root = transform().root();
  const engine::RectTransform* canvas = root.gameObject().GetComponent<engine::RectTransform>();
  // Without a canvas rectangle the area is 0, so no image counts as a button and kShownY is
  // chosen.
  const engine::Rect screen = canvas ? canvas->ScreenRect() : engine::Rect{};
  const float screenArea = screen.width * screen.height;
  std::vector<engine::Rect> buttons;
  for (engine::Image* image : engine::UISystem::ActiveImages())
    if (IsButton(*image, root, screenArea)) buttons.push_back(image->ScreenRect());
  float chosen = kShownY;
  for (const float y : kShownHeights) {
    // The panel is really moved to each height to measure its screen rectangle, so its old
    // position is put back before returning.
    rect->setAnchoredPosition({was.x, y});
    const engine::Rect at = rect->ScreenRect();
    if (std::none_of(buttons.begin(), buttons.end(), [&at](const engine::Rect& b) { return Overlap(at, b); })) {
      chosen = y;
      break;
    }
  }
  rect->setAnchoredPosition(was);
  return chosen;
}
