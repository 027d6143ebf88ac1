/*
 * Decides once, in Start, how btn appears; later changes to btnstatuschk are not followed.
 */
#include "behaviours/SharebtnIntaractabelStatus.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/ui/Button.h>

ENGINE_REGISTER_COMPONENT(SharebtnIntaractabelStatus);

void SharebtnIntaractabelStatus::Start() {
  engine::Object* shown = btn.get();
  if (!shown) return;
  // An empty btnstatuschk counts as not shown, so btn then appears, unpressable.
  if (btnstatuschk && btnstatuschk->activeInHierarchy()) {
    shown->SetActive(false);
    return;
  }
  shown->SetActive(true);
  if (auto* button = shown->GetComponent<engine::Button>()) button->interactable = false;
}
