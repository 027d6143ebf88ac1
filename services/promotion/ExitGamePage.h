#pragma once
#include <engine/Object.h>
#include <engine/ui/Image.h>

#include <memory>

struct CallMethod;

// The exit page: the promoted game's picture (the facade's gameExitTexture) with quit and stay
// buttons; the back key closes it. A tap on the picture opens the game's store page.
class ExitGamePage : public engine::Component {
  ENGINE_COMPONENT(ExitGamePage)
 public:
  engine::Ref<engine::Image> exitTexture;
  ENGINE_REFLECT(("exitTexture", exitTexture))

  ExitGamePage() = default;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  bool CallMethod(std::string_view method) override;

  void onExitPage();
  void cancleQuit();
  void openExitgameURL();

 private:
  std::shared_ptr<::CallMethod> callMethod_;
};
