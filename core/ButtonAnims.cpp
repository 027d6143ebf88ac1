/*
 * Passes each show or hide call on to the animated elements below this object, after switching the
 * backdrop. The elements are gathered once and kept in two lists. Start gathers them afresh and
 * may show the page itself, while a call that comes before Start gathers them on demand.
 */
#include "core/ButtonAnims.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/ui/Image.h>

ENGINE_REGISTER_COMPONENT(ButtonAnims);

void ButtonAnims::OnEnable() { firstTime = true; }

void ButtonAnims::Start() {
  CollectElements();
  if (mb_IsOnStart) CallAllAnims();
}

void ButtonAnims::CollectElements() {
  // Both lists are rebuilt from empty, so gathering again in Start does not enter an element
  // twice.
  _buttons.clear();
  for (MoveUIBase* element : gameObject().GetComponentsInChildren<MoveUIBase>()) _buttons.emplace_back(element);
  _between.clear();
  for (UIAnimationForBetween* element : gameObject().GetComponentsInChildren<UIAnimationForBetween>())
    _between.emplace_back(element);
  collected_ = true;
}

void ButtonAnims::SetBackdrop(bool enabled) {
  // Without blackScreen the backdrop image is left as it is.
  if (!blackScreen || !_blackTexture) return;
  if (auto* image = _blackTexture->GetComponent<engine::Image>()) image->setEnabled(enabled);
}

// A screen may show its page before the page's first frame; the elements are gathered then.
void ButtonAnims::CallAllAnims() {
  engine::Log::Info("showanims");
  if (!collected_) CollectElements();
  SetBackdrop(true);
  for (const auto& element : _buttons)
    if (MoveUIBase* e = element.get()) e->CallStart();
  for (const auto& element : _between)
    if (UIAnimationForBetween* e = element.get()) e->CallStart();
}

void ButtonAnims::ReverseAll() {
  if (!collected_) CollectElements();
  SetBackdrop(false);
  for (const auto& element : _buttons)
    if (MoveUIBase* e = element.get()) e->Reverse();
  for (const auto& element : _between)
    if (UIAnimationForBetween* e = element.get()) e->ReverseAnimate();
}
