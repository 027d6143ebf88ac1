/*
 * Reports a release to the live run under the object's own name, provided it lands on the button's
 * image; without an image or a run the release is dropped.
 */
#include "level/input/GamePlayButton.h"

#include <engine/ComponentRegistry.h>
#include <engine/ui/Image.h>

#include "level/run/GamePlayManager.h"

ENGINE_REGISTER_COMPONENT(GamePlayButton);

void GamePlayButton::OnPointerUp(const engine::PointerEventData& event) {
  const engine::Image* image = GetComponent<engine::Image>();
  if (!image || !image->HitTest(event.position)) return;
  if (GamePlayManager* run = GamePlayManager::Instance.get()) run->OnButtonClick(gameObject().name());
}
