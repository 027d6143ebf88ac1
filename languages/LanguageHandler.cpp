/*
 * Turns the stored language index into texts and pushes them to the registered observers. A choice
 * is saved in the settings store, then a walk over the observers sends each the text of its own
 * key from the table TextReader loaded. While a scene is loading, adding an observer only lists
 * it; the scene-loaded event then updates the whole list and clears the flag, and from there on a
 * newcomer gets its text as it is added.
 */
#include "languages/LanguageHandler.h"

#include <algorithm>
#include <cctype>

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/SceneManager.h>
#include <engine/World.h>
#include <engine/SettingsStore.h>

#include "core/RunState.h"
#include "languages/Observer.h"
#include "languages/TextReader.h"

ENGINE_REGISTER_COMPONENT(LanguageHandler);

namespace {

constexpr std::string_view kLanguageIndexKey = "LanguageIndex";

// The last stored index that had no language column, so it is reported once.
int gReportedIndex = -1;

}  // namespace

// Each scene is loading until its scene-loaded update; observers may outlive a scene.
RAILRUN_RUN_STATE(Scene, LanguageHandler::isSceneLoading);
RAILRUN_RUN_STATE(Process, LanguageHandler::observers, LanguageHandler::_instance, gReportedIndex);

LanguageHandler* LanguageHandler::Instance() {
  if (LanguageHandler* h = _instance.get()) return h;
  return engine::Object::FindObjectOfType<LanguageHandler>();
}

int LanguageHandler::currentLanguageIndex() {
  const int stored = engine::Settings::GetInt(kLanguageIndexKey, 0);
  const int columns = Localization::TextReader::numberOfLanguages;
  // With no table loaded the stored value is returned unchecked, even a negative one, so callers
  // must test their own list before indexing. With five columns, 4 is kept while 5 and -1 give 0;
  // the stored value itself is not rewritten.
  if (columns == 0 || (stored >= 0 && stored < columns)) return stored;
  if (gReportedIndex != stored) {
    gReportedIndex = stored;
    engine::Log::Warning("LanguageIndex " + std::to_string(stored) + " has no language column; using column 0");
  }
  return 0;
}

std::string LanguageHandler::GetCurrentLanguageText(std::string_view key) {
  const Localization::TextReader* reader = Localization::TextReader::Instance.get();
  // The emptiness test has to come before the lookup below, because the index is only brought into
  // range when there are columns.
  if (!reader || reader->allLanguages.empty()) return {};
  const auto& texts = reader->allLanguages[static_cast<size_t>(currentLanguageIndex())].keyValuePair;
  const auto it = texts.find(std::string(key));
  return it == texts.end() ? std::string() : it->second;
}

void LanguageHandler::UpdateLanguageText() {
  // Observers may enable or disable others while they change; walk a snapshot.
  const std::vector<engine::Ref<Observer>> snapshot = observers;
  for (const engine::Ref<Observer>& ref : snapshot) {
    Observer* observer = ref.get();
    // An earlier observer's change may have destroyed or disabled this one since the snapshot was
    // taken; both cases are skipped.
    if (observer && observer->registered()) observer->OnLanguageChanged(GetCurrentLanguageText(observer->key));
  }
}

void LanguageHandler::AddObserver(Observer& observer) {
  // The list is shared across scenes, so entries of destroyed observers are dropped before it
  // grows.
  std::erase_if(observers, [](const engine::Ref<Observer>& ref) { return !ref; });
  observers.emplace_back(&observer);
  if (!isSceneLoading) observer.OnLanguageChanged(GetCurrentLanguageText(observer.key));
}

void LanguageHandler::RemoveObserver(const Observer& observer) {
  std::erase_if(observers, [&](const engine::Ref<Observer>& ref) { return !ref || ref.get() == &observer; });
}

void LanguageHandler::SetLanguageIndex(int indx) {
  // Stored first, because the update reads the index back from the settings. The value is not
  // range-checked here but whenever it is read.
  engine::Settings::SetInt(kLanguageIndexKey, indx);
  UpdateLanguageText();
}

void LanguageHandler::SetLanguageIndex(std::string_view language) {
  std::string wanted(language);
  // Table names are upper-cased when parsed, so "French" has to become "FRENCH" to match.
  std::transform(wanted.begin(), wanted.end(), wanted.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const Localization::TextReader* reader = Localization::TextReader::Instance.get();
  if (!reader) return;
  const auto& languages = reader->allLanguages;
  const auto found = std::find_if(languages.begin(), languages.end(),
                                  [&](const Localization::Language& l) { return l.name == wanted; });
  // The position in the list is the language index; of two columns with the same name the first
  // wins.
  if (found != languages.end()) SetLanguageIndex(static_cast<int>(found - languages.begin()));
}

void LanguageHandler::SetLanguageIndex() {
  // If the table lacks the system language, nothing is stored, so the index still reads as 0 and
  // the next start tries again.
  if (engine::Settings::HasKey(kLanguageIndexKey))
    UpdateLanguageText();
  else
    SetLanguageIndex(engine::Application::systemLanguage());
}

void LanguageHandler::Awake() { _instance = this; }

void LanguageHandler::OnEnable() {
  if (loadedSubscription_) return;
  // The scene event outlives any handler, so it holds a reference that reads empty once this one goes.
  loadedSubscription_ = engine::SceneManager::sceneLoaded().Add([self = engine::Ref<LanguageHandler>(this)](const engine::SceneInfo&) {
    if (!self) return;
    UpdateLanguageText();
    isSceneLoading = false;
  });
}

void LanguageHandler::OnDisable() {
  if (!loadedSubscription_) return;
  engine::SceneManager::sceneLoaded().Remove(loadedSubscription_);
  loadedSubscription_ = 0;
}

void LanguageHandler::Start() { SetLanguageIndex(); }
