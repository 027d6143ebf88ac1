/*
 * Keeps an element in the language handler's list while it is enabled, and looks up its text by
 * key or its sprite by language index.
 */
#include "languages/Observer.h"

#include <engine/Log.h>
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

std::shared_ptr<engine::Sprite> Observer::SpriteForCurrentLanguage(
    const std::vector<std::shared_ptr<engine::Sprite>>& sourceSprites) const {
  const size_t index = static_cast<size_t>(LanguageHandler::currentLanguageIndex());
  // A negative index, possible while no table is loaded, becomes a huge size_t and fails this
  // bound.
  if (index < sourceSprites.size() && sourceSprites[index]) return sourceSprites[index];
  engine::Log::Warning("No sprite for language " + std::to_string(index) + " on '" + gameObject().name() + "'");
  return nullptr;
}
