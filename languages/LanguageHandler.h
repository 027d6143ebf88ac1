#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <engine/Component.h>
#include <engine/Ref.h>

class Observer;

// Keeps the registered observers in the chosen language. The language index lives in the
// settings store; the observer list and the scene-loading flag are shared by every handler.
class LanguageHandler : public engine::Component {
  ENGINE_COMPONENT(LanguageHandler)
 public:
  static inline std::vector<engine::Ref<Observer>> observers;
  // While a scene is being built, waking observers wait for the scene-loaded update.
  static inline bool isSceneLoading = true;
  static inline engine::Ref<LanguageHandler> _instance;

  LanguageHandler() = default;

  // The registered handler, else the first one in the scene; null when there is none.
  static LanguageHandler* Instance();

  // The stored "LanguageIndex" (0 when absent or past the last language column).
  static int currentLanguageIndex();
  // The text of key in the current language; empty when the language lacks it.
  static std::string GetCurrentLanguageText(std::string_view key);
  // Sends every registered observer the text of its key, in registration order.
  static void UpdateLanguageText();
  static void OnLanguageChanged() { UpdateLanguageText(); }

  static void AddObserver(Observer& observer);
  static void RemoveObserver(const Observer& observer);

  void SetLanguageIndex(int indx);
  // By language name, any case; an unknown name is ignored.
  void SetLanguageIndex(std::string_view language);
  // First start: the system language when the table has it; later starts: a refresh.
  void SetLanguageIndex();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  int loadedSubscription_ = 0;  // 0: not subscribed
};
