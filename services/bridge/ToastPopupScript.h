#pragma once
#include <engine/Object.h>
#include <engine/ui/RectTransform.h>

// The in-game toast panel: it rises from below the screen, stays about a second and sinks.
// The first panel keeps its parent alive across scene loads; a later one removes its own parent.
class ToastPopupScript : public engine::Component {
  ENGINE_COMPONENT(ToastPopupScript)
 public:
  static inline engine::Ref<ToastPopupScript> Instance;
  static constexpr float kShownY = 250.0f, kHiddenY = -250.0f;

  engine::Ref<engine::RectTransform> rectTransform;

  void Awake() override;
  void OnDestroy() override;

  void ShowToast();
  void hidetoast();
};
