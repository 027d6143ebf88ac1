/*
 * Shows a waiting screen between two scenes. Open stores the destination in a global and loads the
 * loading scene, whose Start picks a random fact and schedules LoadNextScene after a fixed wait.
 * That step begins the asynchronous load and keeps its handle in _async, which Update reads each
 * frame to move the bar. The destination must therefore be set before the page starts its work.
 */
#include "frontend/LoadingPage.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/SettingsStore.h>
#include <engine/Time.h>

#include <algorithm>
#include <random>

#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "languages/LanguageHandler.h"

ENGINE_REGISTER_COMPONENT(LoadingPage);
RAILRUN_RUN_STATE(Process, LoadingPage::factShowingtime);

std::vector<std::string> LoadingPage::DefaultFacts() {
  return {
      "It is possible to travel from Portugal to Vietnam solely by train. At 17,000 km, this is the longest train "
      "journey in the world",
      "In parts of Cambodia people have made their own trains out of bamboo after regular services stopped running.",
      "The longest train station in England is little over 600 meters long. That\u2019s as large as 6 football "
      "fields.",
      "Current speed record for trains is held by French TGV bullet train. He reached the speed of 584km per hour "
      "and then braked for 16 kilometers before it managed to stop.",
      "The railroads also gave us standardized time zones.",
      "Today\u2019s bullet trains can top 300 mph.",
      "Ore trains in Sweden traveling down to the coast generate five times the amount of electricity they use, "
      "powering nearby towns and the return trip for other trains.",
      "America\u2019s first steam locomotive lost a race to a horse.",
      "The steam train that carried young wizards to their school in a famous series of fantasy films still runs "
      "today, over the viaducts of the Scottish Highlands.",
      "In Moscow, stray dogs have learned to commute from the suburbs to the city. They reach the city, scavenge "
      "for food, then catch the train home in the evening.",
      "Most train horns are based on musical chords.",
      "There is a device known as a derailer. It is used to intentionally derail trains that enter into "
      "unauthorized areas.",
      "In 1869, Chinese and Irish laborers working on the Central Pacific Railway managed to lay down 10 miles of "
      "tracks in just one day. This accomplishment has not been matched even in modern times.",
  };
}

void LoadingPage::Open(const std::string& destination) {
  // Stored before the scene change because the page has no other source for its target; an empty
  // name leaves it waiting with the bar at zero.
  GlobalVariables::sSceneToBeLoaded = destination;
  engine::SceneManager::LoadScene(kSceneName);
}

// The index is zero-based in both the list and the language key, so entry 0 pairs with "fact0".
// Reordering or inserting facts shifts them against their translations. A missing translation
// falls back to the listed text, and an index past the end gives an empty string.
std::string LoadingPage::FactText(size_t index) const {
  if (index >= Facts.size()) return {};
  std::string text = LanguageHandler::GetCurrentLanguageText("fact" + std::to_string(index));
  return text.empty() ? Facts[index] : text;
}

void LoadingPage::Start() {
  ChangeScene = false;
  // Unscaled time keeps the bar moving even when the game's time scale is zero.
  startedAt_ = engine::Time::unscaledTime();
  Invoke("LoadNextScene", kWaitSeconds);
  if (engine::Image* bar = _ProgressBarSlider.get()) bar->fillAmount = 0.0f;
  if (IsRestMenuAnimation) engine::Settings::SetInt("ISFromLoadingPage", 0);
  if (engine::Text* fact = Fact_text.get()) {
    if (!Facts.empty()) {
      std::random_device seed;
      // Both bounds are inclusive, hence size() - 1; on an empty list that would wrap around,
      // which the check above prevents.
      std::uniform_int_distribution<size_t> pick(0, Facts.size() - 1);
      fact->text = FactText(pick(seed));
    }
    // The fact's panel is the text's parent: shown on the second, fourth ... visit.
    if (engine::Transform* panel = fact->transform().parent()) panel->gameObject().SetActive(factShowingtime % 2 == 1);
  }
  // Counted after the parity test above, and also when there is no fact text.
  ++factShowingtime;
}

void LoadingPage::Update() {
  if (ChangeScene || GlobalVariables::sSceneToBeLoaded.empty()) return;
  // The bar moves from the first frame: the wait fills its first part, the load the rest.
  const float waited = std::clamp(static_cast<float>(engine::Time::unscaledTime() - startedAt_) / kWaitSeconds, 0.0f, 1.0f);
  // Halfway through the wait, with no load begun, the bar stands at half of kWaitShare. With the
  // wait over and the load at 0.5, it stands at kWaitShare plus half of the remainder.
  ShowProgress(kWaitShare * waited + (1.0f - kWaitShare) * (_async ? _async->progress() : 0.0f));
}

void LoadingPage::ShowProgress(float progress) {
  if (engine::Image* bar = _ProgressBarSlider.get()) bar->fillAmount = progress;
  // The cast truncates, so 0.999 shows "99 %" and "100 %" needs a full 1.0.
  if (engine::Text* percent = val.get()) percent->text = std::to_string(static_cast<int>(progress * 100.0f)) + " %";
}

void LoadingPage::LoadNextScene() {
  const std::string& scene = GlobalVariables::sSceneToBeLoaded;
  if (scene.empty()) return;  // the loading screen stays: there is nowhere to go
  engine::Log::Info("load scene : " + scene);
  // The engine activates the scene once it is loaded; the bar follows it until then.
  _async = engine::SceneManager::LoadSceneAsync(scene);
}
