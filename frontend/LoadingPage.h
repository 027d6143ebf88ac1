#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/SceneManager.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The loading scene's controller: two seconds after the scene starts it loads the scene in
// GlobalVariables::sSceneToBeLoaded, with a progress bar and a percentage, and on every second
// visit a train fact in the chosen language.
class LoadingPage : public engine::Component {
  ENGINE_COMPONENT(LoadingPage)
 public:
  static constexpr std::string_view kSceneName = "LoadingScene";
  static constexpr float kWaitSeconds = 2.0f;
  // How many times a loading scene has started in this run.
  static inline int factShowingtime = 0;

  std::shared_ptr<engine::AsyncOperation> _async;
  bool ChangeScene = false;
  engine::Ref<engine::Text> Fact_text, val;
  // The facts as written; the language table has each under "fact" + its index.
  std::vector<std::string> Facts = DefaultFacts();
  float timerVal = 0.0f, targeTimer = 1.0f;
  engine::Ref<engine::Image> _ProgressBarSlider;
  bool IsRestMenuAnimation = false;
  // The share of the bar the wait before the load fills; the load fills the rest.
  static constexpr float kWaitShare = 0.5f;
  ENGINE_REFLECT(("Fact_text", Fact_text), ("val", val), ("_ProgressBarSlider", _ProgressBarSlider),
                 ("IsRestMenuAnimation", IsRestMenuAnimation))

  LoadingPage() = default;

  // How every screen leaves: the destination is noted and the loading scene opens at once.
  static void Open(const std::string& destination);
  static std::vector<std::string> DefaultFacts();
  // The fact at index in the chosen language (the text as written where the table has none).
  std::string FactText(size_t index) const;

  void Start() override;
  void Update() override;
  bool CallMethod(std::string_view method) override {
    return Dispatch<LoadingPage>(method, {{"LoadNextScene", &LoadingPage::LoadNextScene}});
  }
  void LoadNextScene();

 private:
  void ShowProgress(float progress);

  double startedAt_ = 0.0;  // unscaled seconds at the page's start
};
