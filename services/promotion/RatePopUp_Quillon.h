#pragma once
#include <engine/Object.h>

#include <vector>

// The star-rating popup: five stars named "0" to "4", each with its highlight as first child.
// Four or five stars offer the store page, fewer a thank-you; "Later" shows only when the
// remote configuration allows postponing. The screen that opens it calls its buttons' handlers
// with the popup to hide.
class RatePopUp_Quillon : public engine::Component {
  ENGINE_COMPONENT(RatePopUp_Quillon)
 public:
  static inline engine::Ref<RatePopUp_Quillon> Instance;
  static constexpr int kStarsToRate = 4;

  int selectedStars = 0;
  std::vector<engine::Ref<engine::Object>> Stars;
  engine::Ref<engine::Object> RateButton, ThankYouButton, LaterButton;
  ENGINE_REFLECT(("Stars", Stars), ("RateButton", RateButton), ("ThankYouButton", ThankYouButton),
                 ("LaterButton", LaterButton))

  RatePopUp_Quillon() = default;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  // A press on one of the stars.
  void StarClicked(const engine::Object& star);
  void RateButtonClicked(engine::Object* popup);
  void ThankYouButtonClicked(engine::Object* popup);
  void CloseButton(engine::Object* popup);

 private:
  void Reset();
  void Highlight(int count);

  bool started_ = false;
};
