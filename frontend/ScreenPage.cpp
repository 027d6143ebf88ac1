/*
 * Switches a page's canvas and starts its animations; a null page is passed over, as is a missing
 * canvas.
 */
#include "frontend/ScreenPage.h"

#include <engine/ui/Canvas.h>

#include "core/ButtonAnims.h"

void ScreenPage::SetCanvas(ButtonAnims* page, bool enabled) {
  if (!page) return;
  if (auto* canvas = page->gameObject().GetComponent<engine::Canvas>()) canvas->setEnabled(enabled);
}

void ScreenPage::Show(ButtonAnims* page) {
  if (!page) return;
  SetCanvas(page, true);
  page->CallAllAnims();
}
