#pragma once
#include <memory>
#include <vector>

#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/render/Sprite.h>
#include <engine/ui/PointerHandler.h>

// The brake button, and with isReverse set the forward/reverse button: a press and a release
// work the cab's control (TrainCab); the button shows the direction.
class TrainBreakScript : public engine::Component, public engine::PointerHandler {
  ENGINE_COMPONENT(TrainBreakScript)
 public:
  // While set, releasing the brake button does not release the brake.
  static inline bool waitForbreak = false;

  bool isReverse = false;
  std::vector<std::shared_ptr<engine::Sprite>> ReverseButtons;  // [0] reversing, [1] forward
  engine::Ref<engine::Object> reverseIndication;
  ENGINE_REFLECT(("isReverse", isReverse), ("ReverseButtons", ReverseButtons), ("reverseIndication", reverseIndication))

  void Start() override;
  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;
  bool CallMethod(std::string_view m) override {
    return Dispatch<TrainBreakScript>(m, {{"ReleaseAfterForward", &TrainBreakScript::ReleaseAfterForward}});
  }

 private:
  void ReleaseAfterForward();
  void ShowSprite(size_t index);
};
