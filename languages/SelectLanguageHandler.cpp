/*
 * Shows the stored language in a drop-down and hands the user's choice back to the language
 * handler.
 */
#include "languages/SelectLanguageHandler.h"

#include <engine/ComponentRegistry.h>

#include "languages/LanguageHandler.h"

ENGINE_REGISTER_COMPONENT(SelectLanguageHandler);

void SelectLanguageHandler::Awake() {
  // The index is used as the option position, so options must follow the table's column order.
  if (dropDownListMultiLanguage) dropDownListMultiLanguage->setValue(LanguageHandler::currentLanguageIndex());
}

void SelectLanguageHandler::SelectLanguage() {
  if (!dropDownListMultiLanguage) return;
  const engine::Text* caption = dropDownListMultiLanguage->captionText.get();
  LanguageHandler* handler = LanguageHandler::Instance();
  if (caption && handler) handler->SetLanguageIndex(caption->text);
}
