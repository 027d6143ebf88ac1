#pragma once
#include <engine/Component.h>
#include <engine/ui/PointerHandler.h>

// A popup button bound to the gameplay manager's dispatcher directly, for names the click
// dispatch does not deliver (such as "MoreGames"): a press released over it sends its object
// name to GamePlayManager::OnButtonClick.
class GamePlayButton : public engine::Component, public engine::PointerHandler {
  ENGINE_COMPONENT(GamePlayButton)
 public:
  void OnPointerUp(const engine::PointerEventData& event) override;
};
