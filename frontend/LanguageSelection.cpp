/*
 * Switches the game's language from a panel of buttons and marks the current one. Enabling the
 * panel refreshes the highlight and pushes its entry on the page stack; closing pops the stack and
 * hides the panel, whether by its button or through that entry.
 */
#include "frontend/LanguageSelection.h"

#include <charconv>

#include <engine/ComponentRegistry.h>
#include <engine/ui/Image.h>

#include "languages/LanguageHandler.h"
#include "services/bridge/StackManager.h"

ENGINE_REGISTER_COMPONENT(LanguageSelection);

void LanguageSelection::OnLanguageSelect(int indx) {
  if (LanguageHandler* handler = LanguageHandler::Instance()) handler->SetLanguageIndex(indx);
  Highlight();
}

void LanguageSelection::OnCloseClick() {
  if (StackManager* stack = StackManager::Instance.get()) stack->Pop();
  gameObject().SetActive(false);
}

bool LanguageSelection::CallMethod(std::string_view method) {
  if (method == "OnCloseClick") {
    // While probing, the name is only answered for and nothing runs.
    if (!Probing()) OnCloseClick();
    return true;
  }
  constexpr std::string_view kSelect = "OnLanguageSelect";
  if (!method.starts_with(kSelect)) return false;
  const std::string_view digits = method.substr(kSelect.size());
  int indx = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), indx);
  // The number must fill the rest of the name: "OnLanguageSelect2" gives 2, while a missing number
  // or "OnLanguageSelect2x" is refused.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return false;
  if (!Probing()) OnLanguageSelect(indx);
  return true;
}

void LanguageSelection::OnEnable() {
  Highlight();
  StackManager* stack = StackManager::Instance.get();
  if (!stack) return;
  // The entry is made once and pushed again on later openings, so OnDestroy can remove it by its
  // pointer.
  if (!callMethod) {
    callMethod = std::make_shared<::CallMethod>();
    callMethod->fun = [self = engine::Ref<LanguageSelection>(this)] {
      if (self) self->OnCloseClick();
    };
  }
  stack->Push(callMethod);
}

void LanguageSelection::OnDestroy() {
  // A panel that goes with its scene while open must not leave a dead entry that the
  // back key would keep invoking.
  if (StackManager* stack = StackManager::Instance.get(); stack && callMethod) stack->Remove(callMethod.get());
}

// The order of Board's children must match the language indices.
void LanguageSelection::Highlight() {
  if (!Board) return;
  const int current = LanguageHandler::currentLanguageIndex();
  for (int i = 0; i < Board->childCount(); ++i) {
    if (auto* image = Board->GetChild(i)->gameObject().GetComponent<engine::Image>())
      image->sprite = i == current ? hilighttx : normaltx;
  }
}
