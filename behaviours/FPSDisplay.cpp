#include "behaviours/FPSDisplay.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/Time.h>
#include <engine/input/Input.h>
#include <engine/render/Screen.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/RectTransform.h>

#include <cmath>
#include <cstdio>

#include "core/RunState.h"

ENGINE_REGISTER_COMPONENT(FPSDisplay);
RAILRUN_RUN_STATE(Process, FPSDisplay::shown);

namespace {
constexpr int kSortingOrder = 1000;  // over every screen and popup
}

std::string FPSDisplay::Format(float dt) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", dt * 1000.0f, dt > 0.0f ? 1.0f / dt : 0.0f);
  return text;
}

void FPSDisplay::Awake() {
  engine::Object& holder = engine::Object::Create("FPSDisplayCanvas", &transform());
  holder.AddComponent<engine::RectTransform>();
  canvas_ = &holder.AddComponent<engine::Canvas>();
  canvas_->sortingOrder = kSortingOrder;
  engine::Object& labelObject = engine::Object::Create("FPSLabel", &holder.transform());
  labelObject.AddComponent<engine::RectTransform>().SetAnchor(engine::RectTransform::Anchor::TopLeft);
  label_ = &labelObject.AddComponent<engine::Text>();
  label_->raycastTarget = false;
  label_->color = engine::Color(0.0f, 0.0f, 0.5f, 1.0f);
  // Dark blue reads on the sky but not on a night scene; a light outline carries it there.
  label_->outlineWidth = 1.5f;
  label_->outlineColor = engine::Color(1.0f, 1.0f, 1.0f, 0.85f);
  label_->alignment = engine::Text::Alignment::UpperLeft;
}

void FPSDisplay::Update() {
  deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
  if (engine::Input::GetKeyDown(engine::Key::F3)) shown = !shown;
  if (!canvas_ || !label_) return;
  canvas_->setEnabled(shown);
  if (!shown) return;
  // Laid out in screen pixels, as an immediate-mode label: the rectangle (0, 0, W, 2H/100)
  // from the top left, the font 2H/80 pixels.
  const int w = engine::Screen::width(), h = engine::Screen::height();
  if (w != laidOutWidth_ || h != laidOutHeight_) {
    laidOutWidth_ = w;
    laidOutHeight_ = h;
    const float scale = engine::CanvasScaler::ScaleFactor();
    auto* rect = label_->GetComponent<engine::RectTransform>();
    rect->setSizeDelta(engine::Vector2(static_cast<float>(w), static_cast<float>(h * 2 / 100)) / scale);
    rect->setAnchoredPosition(engine::Vector2(0.0f));
    label_->fontSize = static_cast<int>(std::lround(static_cast<float>(h * 2 / 80) / scale));
  }
  label_->text = Format(deltaTime);
}
