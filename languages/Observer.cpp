/*
 * Ties an element's place in the handler's shared list to the time it is enabled, whatever key it
 * shows.
 */
#include "languages/Observer.h"

#include <engine/Object.h>

#include "languages/LanguageHandler.h"

void Observer::ShowKey(std::string newKey) {
  key = std::move(newKey);
  OnLanguageChanged(LanguageHandler::GetCurrentLanguageText(key));
}

void Observer::OnEnable() {
  registered_ = true;
  LanguageHandler::AddObserver(*this);
}

void Observer::OnDisable() {
  registered_ = false;
  LanguageHandler::RemoveObserver(*this);
}
