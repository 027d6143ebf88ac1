/*
 * Measures in each update how far the item's centre lies from the centre of MainView, and opens
 * the store page for its package.
 */
#include "services/promotion/SliderView_Item_quillon.h"

#include <engine/ComponentRegistry.h>
#include <engine/web/Browser.h>
#include <engine/web/Url.h>

ENGINE_REGISTER_COMPONENT(SliderView_Item_quillon);

void SliderView_Item_quillon::Update() {
  const auto* self = GetComponent<engine::RectTransform>();
  const engine::RectTransform* view = MainView.get();
  if (!self || !view) return;
  const engine::Rect mine = self->ScreenRect(), middle = view->ScreenRect();
  // Converts screen to reference pixels: a view 1080 wide on screen and 720 in reference units
  // turns an offset of 360 into 240. A zero width falls back to 1 to avoid the division.
  const float scale = middle.width > 0.0f ? view->rectSize().x / middle.width : 1.0f;
  distance = (mine.x + mine.width / 2 - middle.x - middle.width / 2) * scale;
}

void SliderView_Item_quillon::DownloadNow() const {
  engine::Browser::Open("market://details?id=" + engine::Url::Encode(pkg));
}
