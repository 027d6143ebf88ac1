#pragma once
#include <engine/Object.h>
#include <engine/ui/RectTransform.h>

#include <array>

// The in-game toast panel: it rises from below the screen, stays about a second and sinks.
// It stops at the first of its heights where it covers none of the screen's buttons.
// The first panel keeps its parent alive across scene loads; a later one removes its own parent.
class ToastPopupScript : public engine::Component {
  ENGINE_COMPONENT(ToastPopupScript)
 public:
  static inline engine::Ref<ToastPopupScript> Instance;
  // Just above the bottom edge first: the maps and the driver's view keep their taps higher up.
  static constexpr float kShownY = 70.0f, kHiddenY = -250.0f;
  // Where it may stop, in the order tried; kShownY when each covers a button.
  static constexpr std::array<float, 5> kShownHeights{kShownY, 250.0f, 400.0f, 120.0f, 560.0f};
  // From the call until it has sunk again.
  static constexpr float kOnScreenSeconds = 2.5f;

  engine::Ref<engine::RectTransform> rectTransform;

  void Awake() override;
  void OnDestroy() override;

  void ShowToast();
  void hidetoast();
  bool showing() const;
  // The first of kShownHeights at which the panel covers no button of the screen.
  float ClearShownY();

 private:
  double shownUntil_ = 0.0;  // real time
};
